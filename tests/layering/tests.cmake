# The layering rule, checked on what the compiler really includes: no source of world/, flow/ or
# mail/ may see an SDL, Vorbis, Ogg, FFmpeg, libjpeg or fontconfig header, even through ours, nor
# include a POSIX system header itself or through ours (mail's socket file excepted).
set(kw_layering_check ${CMAKE_CURRENT_LIST_DIR}/check_platform_headers.py)
add_test(NAME layering.platform_headers
  COMMAND /usr/bin/python3 ${kw_layering_check} ${PROJECT_BINARY_DIR}/compile_commands.json)
set_tests_properties(layering.platform_headers PROPERTIES LABELS layering)

# The check itself must catch a leak through a header and pass a clean source.
set(kw_fixture ${CMAKE_CURRENT_LIST_DIR}/fixture/src)
foreach(case sees_sdl_indirectly sees_nothing_of_the_platform sees_unistd_indirectly
    sees_unistd_directly uses_threads_of_the_standard_library)
  set(kw_fixture_db ${PROJECT_BINARY_DIR}/layering-fixture/${case}/compile_commands.json)
  file(WRITE ${kw_fixture_db} "[{\"directory\": \"${PROJECT_BINARY_DIR}\", \"command\": \"${CMAKE_CXX_COMPILER} -I${kw_fixture} -isystem /usr/include/SDL2 -std=c++20 -o ${case}.o -c ${kw_fixture}/world/${case}.cpp\", \"file\": \"${kw_fixture}/world/${case}.cpp\"}]\n")
  add_test(NAME layering.check_finds_${case}
    COMMAND /usr/bin/python3 ${kw_layering_check} ${kw_fixture_db} world)
  set_tests_properties(layering.check_finds_${case} PROPERTIES LABELS layering)
endforeach()
set_tests_properties(layering.check_finds_sees_sdl_indirectly PROPERTIES
  PASS_REGULAR_EXPRESSION "sees_sdl_indirectly.cpp sees platform headers:\n  /usr/include/SDL2/")
set_tests_properties(layering.check_finds_sees_nothing_of_the_platform PROPERTIES
  PASS_REGULAR_EXPRESSION "1 sources checked, 0 see platform headers")
set_tests_properties(layering.check_finds_sees_unistd_indirectly PROPERTIES
  PASS_REGULAR_EXPRESSION "sees_unistd_indirectly.cpp sees POSIX headers:\n  /usr/include/unistd.h \\(from [^\n]*/world/posix_header.h\\)")
set_tests_properties(layering.check_finds_sees_unistd_directly PROPERTIES
  PASS_REGULAR_EXPRESSION "sees_unistd_directly.cpp sees POSIX headers:\n  <unistd.h> \\(from [^\n]*/world/sees_unistd_directly.cpp\\)")
set_tests_properties(layering.check_finds_uses_threads_of_the_standard_library PROPERTIES
  PASS_REGULAR_EXPRESSION "1 sources checked, 0 see platform headers")

# Layers include only the layers below them, headers included (a text check of every file).
set(kw_layer_includes ${CMAKE_CURRENT_LIST_DIR}/check_layer_includes.py)
add_test(NAME layering.layer_includes
  COMMAND /usr/bin/python3 ${kw_layer_includes} ${PROJECT_SOURCE_DIR}/src)
add_test(NAME layering.check_finds_an_upward_include
  COMMAND /usr/bin/python3 ${kw_layer_includes} ${kw_fixture})
set_tests_properties(layering.check_finds_an_upward_include PROPERTIES
  PASS_REGULAR_EXPRESSION "includes_app.cpp:2: world/ includes app/, which is not below it")

# The layer link check: a layer that calls the one above it does not link, a clean one does.
# (scripts/test builds the whole game that way too.)
foreach(case clean upward)
  add_test(NAME layering.link_check_${case}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_link_fixture.sh ${case}
            ${PROJECT_BINARY_DIR}/layer-link-fixture/${case})
endforeach()
set_tests_properties(layering.link_check_upward PROPERTIES
  PASS_REGULAR_EXPRESSION "undefined reference to `HighValue\\(\\)'")
set_tests_properties(layering.link_check_clean layering.link_check_upward
  layering.check_finds_an_upward_include layering.layer_includes PROPERTIES LABELS layering)
