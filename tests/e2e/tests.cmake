# The game in a real window under Xvfb, driven with real X key presses and clicks (xdotool);
# its screenshots go to <build>/e2e.
add_test(NAME e2e_real_window
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/real_window.py
          $<TARGET_FILE:kerbwhack> ${PROJECT_BINARY_DIR}/e2e
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(e2e_real_window PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)

# Fullscreen on a 1920 x 1080 screen with a window manager (openbox): the picture scaled to the
# screen's height between black bars, a click at the scaled start button, F11 back to a window.
add_test(NAME e2e_fullscreen
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/fullscreen.py
          $<TARGET_FILE:kerbwhack> ${PROJECT_BINARY_DIR}/e2e
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(e2e_fullscreen PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)

# Message boxes drawn inside the real window: a missing data file and the busy music output.
add_test(NAME e2e_message_boxes
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/message_boxes.py
          $<TARGET_FILE:kerbwhack> ${PROJECT_BINARY_DIR}/e2e
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(e2e_message_boxes PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)

# A display that cannot be opened: a clear message and exit code 1, never an unseen game.
add_test(NAME e2e_no_display
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/no_display.py $<TARGET_FILE:kerbwhack>
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(e2e_no_display PROPERTIES LABELS e2e TIMEOUT 60)

# The sound of a real session (the tune, the click, the engine, a hit, the explosion) recorded
# through SDL's disk audio driver: every effect heard at its level and no sample at full scale.
add_test(NAME e2e_mix_recording
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/mix_recording.py
          $<TARGET_FILE:kerbwhack> ${PROJECT_BINARY_DIR}/e2e
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
# Its moves are timed to the game's frames: run alone, so no other test slows the window.
set_tests_properties(e2e_mix_recording PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120
  RUN_SERIAL TRUE)

# The score e-mail in the real window: the window answers its input while a send hangs on a
# silent server on 127.0.0.1, the form's close button and SIGTERM do not wait for the send.
add_test(NAME e2e_score_mail_window
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/score_mail_window.py
          $<TARGET_FILE:kerbwhack> ${PROJECT_BINARY_DIR}/e2e
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(e2e_score_mail_window PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)

# Screens opened right after the window comes up, while the pictures put off until after the
# first frame may still be loading, show exactly what a headless run shows.
add_test(NAME e2e_late_pictures
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/late_pictures.py
          $<TARGET_FILE:kerbwhack> ${PROJECT_BINARY_DIR}/e2e
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(e2e_late_pictures PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)

# A level played in the window at 1x and paused: the X screen shows exactly the picture the
# screenshot word gives of the same moment (the session's journal replayed headless).
add_test(NAME e2e_paused_level
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/paused_level.py
          $<TARGET_FILE:kerbwhack> ${PROJECT_BINARY_DIR}/e2e
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(e2e_paused_level PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)
