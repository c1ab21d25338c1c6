# The real window under Xvfb: a probe program of every control, driven by real X events.
set(ui_dir ${PROJECT_SOURCE_DIR}/tests/ui)
add_executable(ui_window_probe ${ui_dir}/probe/window_probe.cpp)
target_link_libraries(ui_window_probe PRIVATE kw_ui)
add_test(NAME ui_real_window
         COMMAND ${ui_dir}/real_window_test.sh $<TARGET_FILE:ui_window_probe>
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(ui_real_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90 LABELS ui)
