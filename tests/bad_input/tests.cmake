# Bad command lines and bad scripts given to the real program: one error line and exit code 2.
add_test(NAME bad_input_table
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/bad_input.py $<TARGET_FILE:kerbwhack>
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(bad_input_table PROPERTIES LABELS bad_input TIMEOUT 300)
