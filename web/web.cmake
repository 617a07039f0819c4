# The browser build (scripts/web configures it with emscripten): the game as tarnwick.js with its
# .wasm and .data, and from them the site in site/ that a web server serves (see web/make_site.py).

# The libraries are static here, and their packages name only the -static targets.
foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${lib})
    add_library(${lib} ALIAS ${lib}-static)
  endif()
endforeach()

# Debian's emscripten has only the experimental coroutine header; ours names it as C++20 does.
target_include_directories(tarnwick_engine SYSTEM BEFORE PUBLIC ${CMAKE_CURRENT_LIST_DIR}/include)
target_compile_options(tarnwick_engine PUBLIC -Wno-deprecated-experimental-coroutine)

# Debian's own Python, which has Debian's fonttools (a python3 first on PATH may not).
find_program(WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The content the game reads, its fonts cut to the characters of its languages. The folder is
# made anew whenever a file in resources/ changes.
set(web_content_dir ${CMAKE_BINARY_DIR}/content)
file(GLOB_RECURSE web_resources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
file(GLOB_RECURSE web_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.hpp)
add_custom_command(
  OUTPUT ${web_content_dir}.stamp
  COMMAND ${WEB_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/pack_content.py
          ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/src ${web_content_dir}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_content_dir}.stamp
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/pack_content.py ${web_resources} ${web_texts}
  COMMENT "Gathering the browser build's content"
  VERBATIM)
add_custom_target(web_content DEPENDS ${web_content_dir}.stamp)
add_dependencies(tarnwick web_content)

set_target_properties(tarnwick PROPERTIES SUFFIX ".js")
target_link_options(tarnwick PRIVATE
  # The content beside the game, where it looks first (the page's file system has the game at /).
  "SHELL:--preload-file ${web_content_dir}@/resources"
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  # What SDL's browser audio calls from its inline JavaScript (a file: the names start with $).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library_funcs.json)
# The content is packed at link time: a changed picture or level links the game anew.
set_property(TARGET tarnwick APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/library_funcs.json ${web_content_dir}.stamp)

# The site: hashed file names, the page, the offline worker, the app manifest, and a .br and
# .gz beside each file.
file(GLOB web_site_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/site/* ${CMAKE_CURRENT_LIST_DIR}/page/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/site/index.html
  COMMAND ${WEB_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make_site.py ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/site
  DEPENDS tarnwick ${CMAKE_CURRENT_LIST_DIR}/make_site.py ${web_site_sources}
          ${CMAKE_SOURCE_DIR}/packaging/icons/tarnwick-512.png
  COMMENT "Making the site in site/"
  VERBATIM)
add_custom_target(web_site ALL DEPENDS ${CMAKE_BINARY_DIR}/site/index.html)
