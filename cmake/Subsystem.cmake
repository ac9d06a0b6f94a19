# One static library per subsystem folder, sources found by glob so that
# adding a file needs no edit here.
set(ZAFRO_SUBSYSTEM_LIBS "" CACHE INTERNAL "")

function(zafro_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${name}/*.cpp ${CMAKE_SOURCE_DIR}/${name}/*.h)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(zafro_${name} STATIC ${sources})
  target_include_directories(zafro_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zafro_${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
  if(name STREQUAL "store")
    target_link_libraries(zafro_${name} PUBLIC SQLiteCpp SQLite::SQLite3)
  endif()
  foreach(dep ${ARG_DEPS})
    target_link_libraries(zafro_${name} PUBLIC zafro_${dep})
  endforeach()
  set(ZAFRO_SUBSYSTEM_LIBS ${ZAFRO_SUBSYSTEM_LIBS} zafro_${name} CACHE INTERNAL "")
endfunction()
