# Sessions played in a real window (record.py records them again) replay headless exactly.
file(GLOB kw_replay_journals CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.kwreplay)
set(kw_replay_scratch ${PROJECT_BINARY_DIR}/test-scratch/replays)
file(MAKE_DIRECTORY ${kw_replay_scratch})
set(kw_replay_env
  "HOME=${kw_replay_scratch};XDG_CONFIG_HOME=${kw_replay_scratch}/config;XDG_DATA_HOME=${kw_replay_scratch}/data;XDG_STATE_HOME=${kw_replay_scratch}/state;XDG_CACHE_HOME=${kw_replay_scratch}/cache")
foreach(journal ${kw_replay_journals})
  get_filename_component(session ${journal} NAME_WE)
  add_test(NAME replay_${session}
    COMMAND $<TARGET_FILE:kerbwhack> --headless --replay ${journal}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(replay_${session} PROPERTIES LABELS replays TIMEOUT 120
    ENVIRONMENT "${kw_replay_env}" PASS_REGULAR_EXPRESSION "replay matches")
endforeach()

# Recorded under Xvfb with real X input, then replayed headless: it matches; an input moved by a
# frame diverges and says where; a journal cut in half replays to its cut; a foreign file is
# refused. Also: the kept sessions of a game in a window, untouched by headless runs.
add_test(NAME replay_end_to_end
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/replay_e2e.py $<TARGET_FILE:kerbwhack>
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(replay_end_to_end PROPERTIES LABELS "replays;e2e" SKIP_RETURN_CODE 77
  TIMEOUT 180 ENVIRONMENT "${kw_replay_env}")
