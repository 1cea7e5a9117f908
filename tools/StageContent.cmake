# Brings the staged content folder in line with content/: copies what changed and removes staged
# files that content/ no longer has, keeping the generated sprites and sounds.
# cmake -DSOURCE=<content/> -DDESTINATION=<staged folder> -DGENERATED_LIST=<file> -DSTAMP=<file> -P StageContent.cmake
# GENERATED_LIST sets GENERATED: the generated files' paths relative to the staged folder.
cmake_minimum_required(VERSION 3.20)
include(${GENERATED_LIST})
file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(rel IN LISTS sources)
  if(rel IN_LIST GENERATED)
    message(FATAL_ERROR "${SOURCE}/${rel}: the build generates a file of this name; rename one of them")
  endif()
endforeach()
file(COPY ${SOURCE}/ DESTINATION ${DESTINATION})
file(GLOB_RECURSE staged RELATIVE ${DESTINATION} ${DESTINATION}/*)
foreach(rel IN LISTS staged)
  if(NOT rel IN_LIST sources AND NOT rel IN_LIST GENERATED)
    file(REMOVE ${DESTINATION}/${rel})
  endif()
endforeach()
file(TOUCH ${STAMP})
