# One static library per subsystem folder, built from every .cpp below it.
# A folder with no sources yet is an interface library, so the layering
# stays declared before the code arrives.
function(qln_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(qln_${name} STATIC ${sources})
    target_include_directories(qln_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(qln_${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(qln_${name} INTERFACE)
    target_include_directories(qln_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(qln_${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()
