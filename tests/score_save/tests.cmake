# The hi-score save of the real program: killed at each of its system calls, and in a data
# folder the player may not write to.
foreach(check kill_during_save read_only_folder)
  add_test(NAME score_save_${check}
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/${check}.py $<TARGET_FILE:kerbwhack>
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(score_save_${check} PROPERTIES LABELS score_save SKIP_RETURN_CODE 77
    TIMEOUT 300)
endforeach()
