# Tests that the build itself keeps the house rules: each probe under
# cmake/probes is compiled as a logic file (never as part of "all") and must
# stop with the message named, or build when none is named. The probes share
# the build folder, so they run one at a time.
function(zafro_build_rule_test probe expected)
  set(target zafro_probe_${probe})
  add_library(${target} STATIC EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/cmake/probes/${probe}.cpp)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  zafro_logic_target(${target})
  target_link_libraries(${target} PRIVATE zafro_store)
  # The discarded guard is a warning made an error, whatever ZAFRO_WERROR says.
  target_compile_options(${target} PRIVATE -Werror=unused-result)
  add_test(NAME BuildRules.${probe}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
  set_tests_properties(BuildRules.${probe} PROPERTIES RESOURCE_LOCK zafro_build_folder TIMEOUT 300)
  if(expected)
    set_tests_properties(BuildRules.${probe} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  endif()
endfunction()

zafro_build_rule_test(logic_plain "")
zafro_build_rule_test(logic_widgets "logic files use QtCore only")
zafro_build_rule_test(logic_gui "logic files use QtCore only")
zafro_build_rule_test(logic_widgets_short "QWidget: No such file or directory")
zafro_build_rule_test(discarded_transaction "ignoring return value of [^\n]*transaction")

# The editor's folders keep their order (scripts/check-layers), and the check
# does refuse an include that runs up (a tree under cmake/probes/layers).
add_test(NAME BuildRules.editor_layers
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR})
add_test(NAME BuildRules.editor_layers_upward
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR}/cmake/probes/layers)
set_tests_properties(BuildRules.editor_layers_upward PROPERTIES
                     PASS_REGULAR_EXPRESSION "editor/model lies below editor/bars")
