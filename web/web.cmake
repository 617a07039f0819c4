# The browser build (scripts/web configures it with emscripten): the game as tarnwick.html, its
# content preloaded into the page's file system, the data folder kept by the page.

# The libraries are static here, and their packages name only the -static targets.
foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${lib})
    add_library(${lib} ALIAS ${lib}-static)
  endif()
endforeach()

# Debian's emscripten has only the experimental coroutine header; ours names it as C++20 does.
target_include_directories(tarnwick_engine SYSTEM BEFORE PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
target_compile_options(tarnwick_engine PUBLIC -Wno-deprecated-experimental-coroutine)

set_target_properties(tarnwick PROPERTIES SUFFIX ".html")
target_link_options(tarnwick PRIVATE
  # The content beside the game, where it looks first (the page's file system has the game at /).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  --shell-file ${CMAKE_CURRENT_LIST_DIR}/shell.html
  -lidbfs.js
  -sENVIRONMENT=web
  # This emscripten's HTML minifier step breaks on a relink; the page is small as it is.
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  # What SDL's browser audio calls from its inline JavaScript (a file: the names start with $).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library_funcs.json)
# The content is packed at link time: a changed picture or level links the page anew.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set_property(TARGET tarnwick APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/shell.html ${CMAKE_CURRENT_LIST_DIR}/library_funcs.json
  ${web_content})
