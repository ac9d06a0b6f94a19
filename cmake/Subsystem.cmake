# A subsystem folder gives two static libraries:
#   zafro_<name>          its logic: QtCore, SQLite and the logic libraries
#                         below it, nothing else;
#   zafro_<name>_windows  its windows: the files named in WINDOWS, linked
#                         with Qt Widgets and the windows libraries below it.
# Every other .cpp/.h under the folder (subfolders included) is logic. A logic
# file that includes a QtGui or QtWidgets header does not build: the include
# paths are not there, and the guard headers in cmake/layer-guard stop the
# spelled-out <QtWidgets/...> form too.
set(ZAFRO_SUBSYSTEM_LIBS "" CACHE INTERNAL "")
set(ZAFRO_LAYER_GUARD ${CMAKE_CURRENT_LIST_DIR}/layer-guard)

# What makes a target logic: the guard headers first, QtCore and nothing of
# Qt above it.
function(zafro_logic_target target)
  target_include_directories(${target} BEFORE PRIVATE ${ZAFRO_LAYER_GUARD})
  target_link_libraries(${target} PUBLIC Qt6::Core)
endfunction()

function(zafro_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;WINDOWS;LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE logic CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(windows "")
  foreach(w ${ARG_WINDOWS})
    set(found FALSE)
    foreach(ext cpp h)
      if(EXISTS ${dir}/${w}.${ext})
        list(REMOVE_ITEM logic ${dir}/${w}.${ext})
        list(APPEND windows ${dir}/${w}.${ext})
        set(found TRUE)
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "${name}: the window file ${w}.cpp/.h named in WINDOWS does not exist")
    endif()
  endforeach()
  if(NOT logic)
    set(logic ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()

  add_library(zafro_${name} STATIC ${logic})
  zafro_logic_target(zafro_${name})
  target_include_directories(zafro_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zafro_${name} PUBLIC ${ARG_LIBS})
  foreach(dep ${ARG_DEPS})
    target_link_libraries(zafro_${name} PUBLIC zafro_${dep})
  endforeach()
  set(libs ${ZAFRO_SUBSYSTEM_LIBS} zafro_${name})

  if(windows)
    add_library(zafro_${name}_windows STATIC ${windows})
    target_link_libraries(zafro_${name}_windows PUBLIC zafro_${name}
                          Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
    foreach(dep ${ARG_DEPS})
      if(TARGET zafro_${dep}_windows)
        target_link_libraries(zafro_${name}_windows PUBLIC zafro_${dep}_windows)
      endif()
    endforeach()
    list(APPEND libs zafro_${name}_windows)
  endif()
  set(ZAFRO_SUBSYSTEM_LIBS ${libs} CACHE INTERNAL "")
endfunction()

# The library a test or benchmark named after subsystem `name` links: its
# windows library when it has one, else its logic library; zafro_core when
# the name is no subsystem's.
function(zafro_library_for prefix name out)
  set(result zafro_core)
  foreach(lib ${ZAFRO_SUBSYSTEM_LIBS})
    if(lib MATCHES "_windows$")
      continue()
    endif()
    string(REPLACE "zafro_" "" sub ${lib})
    if(name STREQUAL "${prefix}${sub}" OR name MATCHES "^${prefix}${sub}_")
      if(TARGET zafro_${sub}_windows)
        set(result zafro_${sub}_windows)
      else()
        set(result zafro_${sub})
      endif()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
