# The browser build: em++ (Debian's emscripten) compiles the same engine and game over the web
# backend into build/web/site/, a folder any static server can serve.
#   emcmake cmake -S . -B build/web -DQD_WEB_CONTENT_DIR=<staged content> -DQD_SIMDJSON_SINGLE_DIR=<dir>
# scripts/web.sh does all of it. The content comes staged from a native build, whose generators
# draw the sprites and synthesise the sounds.

set(QD_WEB_CONTENT_DIR "" CACHE PATH "Staged content folder (a native build's build/<kind>/content)")
set(QD_SIMDJSON_SINGLE_DIR "" CACHE PATH "Folder with simdjson's single-file simdjson.cpp and simdjson.h")
if(NOT IS_DIRECTORY "${QD_WEB_CONTENT_DIR}" OR NOT EXISTS "${QD_WEB_CONTENT_DIR}/game.json")
  message(FATAL_ERROR "QD_WEB_CONTENT_DIR '${QD_WEB_CONTENT_DIR}': not a staged content folder (no game.json)")
endif()
if(NOT EXISTS "${QD_SIMDJSON_SINGLE_DIR}/simdjson.cpp")
  message(FATAL_ERROR "QD_SIMDJSON_SINGLE_DIR '${QD_SIMDJSON_SINGLE_DIR}': no simdjson.cpp (scripts/web-deps.sh fetches it)")
endif()

set(QD_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site)
# clang's warnings differ from g++'s, which gates the shared code; the browser's own code
# keeps -Werror.
set(QD_WARNINGS -Wall -Wextra)
set(QD_WEB_OWN_WARNINGS -Wall -Wextra -Werror -Wshadow)
set(CMAKE_CXX_FLAGS_RELEASE "-DNDEBUG")
# Optimised at -O2: -O3 and LTO cost CI minutes for little on a game this size.
set(QD_WEB_OPT -O2)
# The engine reports a failure by exception and goes on, so exceptions must be caught.
set(QD_WEB_COMPILE ${QD_WEB_OPT} -fexceptions)

# Header-only libraries from Debian's /usr/include, each linked in on its own: the whole of
# /usr/include would put the host's C library before emscripten's.
set(QD_WEB_THIRD_PARTY ${CMAKE_BINARY_DIR}/third-party)
file(MAKE_DIRECTORY ${QD_WEB_THIRD_PARTY})
foreach(lib nlohmann)
  if(IS_DIRECTORY /usr/include/${lib})
    file(CREATE_LINK /usr/include/${lib} ${QD_WEB_THIRD_PARTY}/${lib} SYMBOLIC)
  endif()
endforeach()

# simdjson from its single source, under the target name the native build uses.
add_library(qd_simdjson STATIC ${QD_SIMDJSON_SINGLE_DIR}/simdjson.cpp)
target_include_directories(qd_simdjson SYSTEM PUBLIC ${QD_SIMDJSON_SINGLE_DIR})
target_compile_options(qd_simdjson PRIVATE ${QD_WEB_COMPILE})
add_library(simdjson::simdjson ALIAS qd_simdjson)

add_library(qd_web_third_party INTERFACE)
target_include_directories(qd_web_third_party SYSTEM INTERFACE ${QD_WEB_THIRD_PARTY})
add_library(nlohmann_json::nlohmann_json ALIAS qd_web_third_party)

# --- engine, game and runner, as in the native build ------------------------------------------
file(GLOB_RECURSE QD_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
# No desktop backend and no Detour library: the browser has its own of each.
list(FILTER QD_PLATFORM_SOURCES EXCLUDE REGEX "src/platform/sdl/")
list(FILTER QD_PLATFORM_SOURCES EXCLUDE REGEX "src/platform/nav/Detour[A-Za-z]*\\.cpp$")
add_library(quizdelve_platform STATIC ${QD_PLATFORM_SOURCES})
file(GLOB QD_WEB_BACKEND_SOURCES CONFIGURE_DEPENDS src/platform/web/*.cpp src/app/Web*.cpp)
set_source_files_properties(${QD_WEB_BACKEND_SOURCES} PROPERTIES COMPILE_OPTIONS "${QD_WEB_OWN_WARNINGS}")
target_include_directories(quizdelve_platform PUBLIC ${QD_INCLUDE_ROOT}/engine)
add_dependencies(quizdelve_platform quizdelve_layers)
target_compile_options(quizdelve_platform PRIVATE ${QD_WARNINGS} PUBLIC ${QD_WEB_COMPILE})
target_link_libraries(quizdelve_platform PUBLIC nlohmann_json::nlohmann_json simdjson::simdjson)
# stb's folder holds nothing but its own headers, so it can be searched as it is.
target_include_directories(quizdelve_platform SYSTEM PRIVATE /usr/include/stb)

file(GLOB_RECURSE QD_GAME_SOURCES CONFIGURE_DEPENDS
  src/flow/*.cpp src/hero/*.cpp src/combat/*.cpp src/world/*.cpp src/ui/*.cpp
  src/audio/*.cpp src/analytics/*.cpp src/console/*.cpp)
add_library(quizdelve_game STATIC ${QD_GAME_SOURCES})
target_compile_options(quizdelve_game PRIVATE ${QD_WARNINGS})
target_include_directories(quizdelve_game PUBLIC ${QD_INCLUDE_ROOT}/game)
target_link_libraries(quizdelve_game PUBLIC quizdelve_platform)

file(GLOB_RECURSE QD_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER QD_APP_SOURCES EXCLUDE REGEX "src/app/(main|WindowRunner)\\.cpp$")
add_executable(quizdelve ${QD_APP_SOURCES})
target_compile_options(quizdelve PRIVATE ${QD_WARNINGS})
target_include_directories(quizdelve PRIVATE ${QD_INCLUDE_ROOT}/app)
target_link_libraries(quizdelve PRIVATE quizdelve_game quizdelve_platform)
set_target_properties(quizdelve PROPERTIES OUTPUT_NAME quizdelve SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${QD_WEB_SITE_DIR})

# JavaScript libraries of the web backend (functions the C++ side imports by name).
file(GLOB_RECURSE QD_WEB_JS_LIBRARIES CONFIGURE_DEPENDS src/platform/web/*.js)
set(QD_WEB_LINK
  ${QD_WEB_OPT} -fexceptions
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sSTACK_SIZE=1MB
  -lopenal -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_qd_web_state,_qd_web_answers,_qd_web_data_loaded
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap,UTF8ToString
  # The page asks for these while the game runs; its own code starts the run.
  -sEXIT_RUNTIME=0
  "--preload-file" "${QD_WEB_CONTENT_DIR}@/content")
foreach(lib ${QD_WEB_JS_LIBRARIES})
  list(APPEND QD_WEB_LINK "--js-library" "${lib}")
endforeach()
target_link_options(quizdelve PRIVATE ${QD_WEB_LINK})
set_property(TARGET quizdelve APPEND PROPERTY LINK_DEPENDS ${QD_WEB_JS_LIBRARIES})

# The page around the game: shell, manifest, service worker, icon.
file(GLOB QD_WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
add_custom_target(quizdelve_page ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DSITE=${QD_WEB_SITE_DIR}
          -DCONTENT=${QD_WEB_CONTENT_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
  DEPENDS ${QD_WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
  COMMENT "Writing the page in ${QD_WEB_SITE_DIR}"
  VERBATIM)
add_dependencies(quizdelve_page quizdelve)

# --- the web backend alone, for the browser test ----------------------------------------------
# The canvas, the data folder and the frame loop without the game (tests/web/BackendCheck.cpp).
set(QD_WEB_CHECK_DIR ${CMAKE_BINARY_DIR}/check)
file(GLOB QD_WEB_CHECK_SOURCES CONFIGURE_DEPENDS src/platform/web/Web*.cpp)
list(FILTER QD_WEB_CHECK_SOURCES EXCLUDE REGEX "Web(Audio|Clipboard|UrlOpener)\\.cpp$")
add_executable(quizdelve_backend_check tests/web/BackendCheck.cpp ${QD_WEB_CHECK_SOURCES}
  src/platform/data/PrefsStore.cpp src/platform/data/AtomicFile.cpp src/platform/data/RegularFile.cpp src/platform/data/Utf8.cpp src/platform/math/TextFormat.cpp src/platform/data/Json.cpp src/platform/data/JsonError.cpp src/platform/log/Debug.cpp
  src/platform/log/LogStream.cpp src/platform/log/OperationScope.cpp src/platform/log/TypeNames.cpp)
target_include_directories(quizdelve_backend_check PRIVATE ${QD_INCLUDE_ROOT}/engine)
add_dependencies(quizdelve_backend_check quizdelve_layers)
target_compile_options(quizdelve_backend_check PRIVATE ${QD_WEB_COMPILE} ${QD_WEB_OWN_WARNINGS})
target_link_libraries(quizdelve_backend_check PRIVATE nlohmann_json::nlohmann_json simdjson::simdjson)
set_target_properties(quizdelve_backend_check PROPERTIES OUTPUT_NAME backend_check SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${QD_WEB_CHECK_DIR})
target_link_options(quizdelve_backend_check PRIVATE ${QD_WEB_OPT} -fexceptions -sMAX_WEBGL_VERSION=2
  -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_qd_web_data_loaded -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString
  "--js-library" "${CMAKE_SOURCE_DIR}/src/platform/web/library_quizdelve.js")
add_custom_command(TARGET quizdelve_backend_check POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tests/web/backend-check.html ${QD_WEB_CHECK_DIR}/index.html)
set_property(TARGET quizdelve_backend_check APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/web/library_quizdelve.js)
