# Shared build helpers: warning flags and the per-area library rule.

# qv_area_library(NAME DIR [DEPS ...]): one static library for an area; every
# .cpp under DIR/Source (or DIR itself when it has no Source folder) is part of it.
function(qv_area_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;INCLUDES" ${ARGN})
  if(EXISTS ${dir}/Source)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/Source/*.cpp)
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  qv_warnings(${name})
endfunction()

function(qv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
