# Shared build helpers: warning flags and the per-area library rule.

# qv_area_library(NAME SOURCES_DIR [EXCLUDE dir ...] [INCLUDES dir ...] [DEPS lib ...]):
# one static library made of every .cpp below SOURCES_DIR, less the EXCLUDE folders
# (sub-areas that build libraries of their own).
function(qv_area_library name srcdir)
  cmake_parse_arguments(ARG "" "" "DEPS;INCLUDES;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${srcdir}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${ex}/")
  endforeach()
  if(NOT srcs)
    return() # the area has no code yet
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  qv_warnings(${name})
endfunction()

function(qv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
