# Every tests/scenarios/*.script is a scripted headless run whose dumps are compared, field by
# field, with the golden *.expect beside it (run_scenario.py says how).
file(GLOB kw_scenario_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.script)
foreach(script ${kw_scenario_scripts})
  get_filename_component(scenario ${script} NAME_WE)
  add_test(NAME scenario_${scenario}
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/run_scenario.py
            $<TARGET_FILE:kerbwhack> ${script}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(scenario_${scenario} PROPERTIES LABELS scenarios TIMEOUT 300)
endforeach()

# The runner itself: a golden that differs must fail, a script error must be reported.
foreach(check wrong_value flag_is_not_number script_error)
  add_test(NAME scenario_runner_${check}
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/run_scenario.py
            $<TARGET_FILE:kerbwhack> ${CMAKE_CURRENT_LIST_DIR}/runner_checks/${check}.script
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(scenario_runner_${check} PROPERTIES LABELS scenarios)
endforeach()
set_tests_properties(scenario_runner_wrong_value PROPERTIES
  PASS_REGULAR_EXPRESSION "wrong_value.expect:3: dump 1 level is 1, expected 2")
set_tests_properties(scenario_runner_flag_is_not_number PROPERTIES
  PASS_REGULAR_EXPRESSION "flag_is_not_number.expect:2: dump 1 soundOn is true, expected 1")

# The headless demo of scripts/play runs to its end and leaves the same screenshots every time.
add_test(NAME scenario_headless_demo
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_demo.sh $<TARGET_FILE:kerbwhack>
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(scenario_headless_demo PROPERTIES LABELS scenarios TIMEOUT 300)

# A paused level stands still and plays on with every timer and frame slot in phase.
add_test(NAME scenario_pause_in_phase
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/pause_in_phase.py $<TARGET_FILE:kerbwhack>
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(scenario_pause_in_phase PROPERTIES LABELS scenarios TIMEOUT 300)

# A gamepad drives exactly as the arrow keys do, frame for frame.
add_test(NAME scenario_pad_drives_like_keys
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/pad_drives_like_keys.py $<TARGET_FILE:kerbwhack>
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(scenario_pad_drives_like_keys PROPERTIES LABELS scenarios TIMEOUT 300)

# The score e-mail through the real form against a silent, an accepting and a refusing server on
# 127.0.0.1: the window goes on while it sends, the close button ends a send at once, and
# "wait mail" brings the result. Its screenshots go to <build>/score_mail.
add_test(NAME scenario_score_mail_form
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/score_mail_form.py $<TARGET_FILE:kerbwhack>
          ${PROJECT_BINARY_DIR}/score_mail
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(scenario_score_mail_form PROPERTIES LABELS scenarios TIMEOUT 120)
