# Fails the build when a source file includes what its layer may not:
#   SDL, OpenGL and browser headers only in the backends (src/platform/sdl, src/platform/render,
#   src/platform/web); game and app code never. Game headers are kept out of the engine by its
#   include root (see CMakeLists.txt); this also refuses a relative path that climbs out of a folder.
# Run as: cmake -DSOURCE_DIR=... -DSTAMP=... -P CheckLayers.cmake
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
set(backend_regex "^src/platform/(sdl|render|web)/")
set(system_regex "#include[ \t]*[<\"](SDL|GL/|GLES|EGL/|emscripten|AL/)")
set(failures "")
foreach(file ${files})
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "${system_regex}" AND NOT file MATCHES "${backend_regex}")
      string(APPEND failures "${file}: only a backend may include a window, GL or browser header: ${line}\n")
    endif()
    if(line MATCHES "#include[ \t]*\"\\.\\./")
      string(APPEND failures "${file}: include from the layer's root, not through '..': ${line}\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "Layer check failed:\n${failures}")
endif()
file(WRITE ${STAMP} "ok\n")
