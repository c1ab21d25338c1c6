# The real window under Xvfb: a probe program of every control, driven by real X events.
set(ui_dir ${PROJECT_SOURCE_DIR}/tests/ui)
add_executable(ui_window_probe ${ui_dir}/probe/window_probe.cpp)
target_link_libraries(ui_window_probe PRIVATE kw_ui)
add_test(NAME ui_real_window
         COMMAND ${ui_dir}/with_xvfb.sh ${ui_dir}/real_window_test.sh $<TARGET_FILE:ui_window_probe>
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(ui_real_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90 LABELS ui)

# A real gamepad event stream: SDL's virtual joystick through the real window's loop, on SDL's
# dummy video driver (no X server needed).
add_executable(ui_virtual_pad_tests ${ui_dir}/pad/virtual_pad_test.cpp)
target_link_libraries(ui_virtual_pad_tests PRIVATE kw_gfx GTest::gtest GTest::gtest_main)
target_include_directories(ui_virtual_pad_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
set(kw_pad_scratch ${PROJECT_BINARY_DIR}/test-scratch/virtual_pad)
file(MAKE_DIRECTORY ${kw_pad_scratch})
add_test(NAME ui_virtual_pad COMMAND ui_virtual_pad_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(ui_virtual_pad PROPERTIES LABELS ui TIMEOUT 60 ENVIRONMENT
  "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;HOME=${kw_pad_scratch};XDG_CONFIG_HOME=${kw_pad_scratch}/config;XDG_DATA_HOME=${kw_pad_scratch}/data;XDG_CACHE_HOME=${kw_pad_scratch}/cache;XDG_RUNTIME_DIR=${kw_pad_scratch}")

# Handlers posted from another thread reach the real window's loop (a finished score e-mail
# does), on SDL's dummy video driver.
add_executable(ui_real_loop_tests ${ui_dir}/real_loop/posted_test.cpp)
target_link_libraries(ui_real_loop_tests PRIVATE kw_ui GTest::gtest GTest::gtest_main)
set(kw_loop_scratch ${PROJECT_BINARY_DIR}/test-scratch/real_loop)
file(MAKE_DIRECTORY ${kw_loop_scratch})
add_test(NAME ui_real_loop_posted COMMAND ui_real_loop_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(ui_real_loop_posted PROPERTIES LABELS ui TIMEOUT 60 ENVIRONMENT
  "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;HOME=${kw_loop_scratch};XDG_CONFIG_HOME=${kw_loop_scratch}/config;XDG_DATA_HOME=${kw_loop_scratch}/data;XDG_CACHE_HOME=${kw_loop_scratch}/cache;XDG_RUNTIME_DIR=${kw_loop_scratch}")

# The window's wait for events on a real X server: its own Xvfb screen.
add_executable(ui_event_wait_tests ${ui_dir}/event_wait/event_wait_test.cpp)
target_link_libraries(ui_event_wait_tests PRIVATE kw_ui PkgConfig::X11 GTest::gtest GTest::gtest_main)
target_include_directories(ui_event_wait_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
set(kw_wait_scratch ${PROJECT_BINARY_DIR}/test-scratch/event_wait)
file(MAKE_DIRECTORY ${kw_wait_scratch})
add_test(NAME ui_event_wait
         COMMAND ${ui_dir}/with_xvfb.sh $<TARGET_FILE:ui_event_wait_tests>
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(ui_event_wait PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS ui ENVIRONMENT
  "SDL_AUDIODRIVER=dummy;HOME=${kw_wait_scratch};XDG_CONFIG_HOME=${kw_wait_scratch}/config;XDG_DATA_HOME=${kw_wait_scratch}/data;XDG_CACHE_HOME=${kw_wait_scratch}/cache;XDG_RUNTIME_DIR=${kw_wait_scratch}")

# The real window's frame buffer lent at 1x, on SDL's dummy video driver and without a renderer
# (its window frame buffer is plain memory).
add_executable(ui_sdl_display_tests ${ui_dir}/sdl_display/lend_test.cpp)
target_link_libraries(ui_sdl_display_tests PRIVATE kw_ui GTest::gtest GTest::gtest_main)
set(kw_sdl_display_scratch ${PROJECT_BINARY_DIR}/test-scratch/sdl_display)
file(MAKE_DIRECTORY ${kw_sdl_display_scratch})
add_test(NAME ui_sdl_display_lend COMMAND ui_sdl_display_tests
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(ui_sdl_display_lend PROPERTIES LABELS ui TIMEOUT 60 ENVIRONMENT
  "SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_AUDIODRIVER=dummy;HOME=${kw_sdl_display_scratch};XDG_CONFIG_HOME=${kw_sdl_display_scratch}/config;XDG_DATA_HOME=${kw_sdl_display_scratch}/data;XDG_CACHE_HOME=${kw_sdl_display_scratch}/cache;XDG_RUNTIME_DIR=${kw_sdl_display_scratch}")
