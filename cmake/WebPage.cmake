# Writes the page around the web build into SITE: the shell, its script and manifest, the
# game's icon from the staged content, and the service worker with the list of files to keep
# offline under a name that changes with any of them.
# Run as: cmake -DSOURCE=<web/> -DSITE=<site/> -DCONTENT=<staged content> -P WebPage.cmake
foreach(file index.html page.js manifest.webmanifest)
  configure_file(${SOURCE}/${file} ${SITE}/${file} COPYONLY)
endforeach()
configure_file(${CONTENT}/sprites/avatar_hero.png ${SITE}/icon.png COPYONLY)
set(files index.html page.js manifest.webmanifest icon.png quizdelve.js quizdelve.wasm quizdelve.data)
set(listed "")
set(hashes "")
foreach(file ${files})
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "${SITE}/${file}: missing from the web build")
  endif()
  file(MD5 ${SITE}/${file} hash)
  string(APPEND hashes ${hash})
  string(APPEND listed "'./${file}', ")
endforeach()
string(APPEND listed "'./'")
string(MD5 VERSION "${hashes}")
string(SUBSTRING ${VERSION} 0 12 VERSION)
set(FILES "${listed}")
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
