# The score e-mail against real servers (aiosmtpd) on 127.0.0.1: STARTTLS and implicit TLS with a
# certificate authority made at test time, logins, refusals, and every delivered message read
# back with Python's email package.
add_executable(send_score_tool ${CMAKE_CURRENT_LIST_DIR}/tool/send_score_tool.cpp)
target_link_libraries(send_score_tool PRIVATE kw_mail)
set(kw_mail_scratch ${PROJECT_BINARY_DIR}/test-scratch/mail_tls)
file(MAKE_DIRECTORY ${kw_mail_scratch})
add_test(NAME mail_tls_delivery
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/tls_delivery.py $<TARGET_FILE:send_score_tool>
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(mail_tls_delivery PROPERTIES LABELS mail SKIP_RETURN_CODE 77 TIMEOUT 300
  ENVIRONMENT "HOME=${kw_mail_scratch};XDG_CONFIG_HOME=${kw_mail_scratch}/config;XDG_DATA_HOME=${kw_mail_scratch}/data;XDG_CACHE_HOME=${kw_mail_scratch}/cache;XDG_RUNTIME_DIR=${kw_mail_scratch}")
