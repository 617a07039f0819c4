# The hardening a Debian package expects, on unless TARNWICK_HARDENING is OFF: checked buffer
# functions (fortify, where the optimiser can see the sizes), stack protector and stack-clash
# probes, control-flow protection where the target has it, position-independent executables,
# and a read-only relocation table bound at start (relro, bindnow). The browser build has none
# of these: its WebAssembly has no native stack or relocation table to protect.
option(TARNWICK_HARDENING "Build with fortify, stack protector, PIE, relro and bindnow" ON)
if(NOT TARNWICK_HARDENING OR EMSCRIPTEN)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES CXX)
# The compiler may define _FORTIFY_SOURCE itself; ours is the one that counts. Without
# optimisation glibc would only warn that it cannot check anything.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_compile_options(-fstack-protector-strong)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "HAVE${flag}" have)
  check_cxx_compiler_flag(${flag} ${have})
  if(${have})
    add_compile_options(${flag})
  endif()
endforeach()
add_link_options(-Wl,-z,relro -Wl,-z,now)
