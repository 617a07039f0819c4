# The layers of src/ as libraries the compiler keeps apart.
#
# tarnwick_add_layers(<layers.md>) reads the ```layers block of the document (`folder -> lower
# folders`, lowest first) and makes, for each folder, the static library tarnwick_<folder> from
# LAYER_SOURCES_<folder> (default: every .cpp under src/<folder>/), linked publicly to the
# libraries of its lower folders and LAYER_PUBLIC_LIBS_<folder>, privately to LAYER_LIBS_<folder>.
#
# Each library's include root is a folder of the build tree that holds one link, named after the
# layer, to src/<layer>: ${CMAKE_BINARY_DIR}/layers/ui/ui -> src/ui. A source file therefore finds
# "ui/x.hpp" only if ui's root reached it through the links, so an include that climbs the layers
# ("ui/x.hpp" or <ui/x.hpp> from gameplay/) names a file the compiler cannot find. A relative
# "../ui/x.hpp" is refused by the test `layers` instead.
function(tarnwick_add_layers doc)
  file(READ ${doc} text)
  string(FIND "${text}" "```layers\n" begin)
  if(begin EQUAL -1)
    message(FATAL_ERROR "${doc}: no ```layers block")
  endif()
  math(EXPR begin "${begin} + 10")
  string(SUBSTRING "${text}" ${begin} -1 text)
  string(FIND "${text}" "```" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  string(REPLACE "\n" ";" lines "${text}")

  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^ *([a-z_]+) *->(.*)$")
      continue()
    endif()
    set(layer ${CMAKE_MATCH_1})
    separate_arguments(below UNIX_COMMAND "${CMAKE_MATCH_2}")
    set(root ${CMAKE_BINARY_DIR}/layers/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)

    set(sources ${LAYER_SOURCES_${layer}})
    if(NOT DEFINED LAYER_SOURCES_${layer})
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
    endif()
    set(lower)
    foreach(folder IN LISTS below)
      if(NOT TARGET tarnwick_${folder})
        message(FATAL_ERROR "${doc}: ${layer} names ${folder}, which has no line above it")
      endif()
      list(APPEND lower tarnwick_${folder})
    endforeach()
    add_library(tarnwick_${layer} STATIC ${sources})
    target_include_directories(tarnwick_${layer} PUBLIC ${root})
    target_link_libraries(tarnwick_${layer}
      PUBLIC ${lower} ${LAYER_PUBLIC_LIBS_${layer}}
      PRIVATE ${LAYER_LIBS_${layer}})
  endforeach()
endfunction()
