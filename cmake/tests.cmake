# tests/<dir>/*.cpp make one GoogleTest program <dir>_tests, linked with the layer of that name
# (tests/game and tests/scenarios link the whole game, kw_app). tests/<dir>/tests.cmake, where present,
# adds the tests that are not GoogleTest programs (scripted runs, the real window, servers).
find_package(GTest REQUIRED)
include(GoogleTest)

set(KW_TEST_LINK_ui kw_ui)
set(KW_TEST_LINK_gfx kw_gfx)
set(KW_TEST_LINK_audio kw_audio)
set(KW_TEST_LINK_mail kw_mail)
set(KW_TEST_LINK_assets kw_gfx kw_audio)
set(KW_TEST_LINK_text kw_text)
set(KW_TEST_LINK_platform kw_platform)

file(GLOB test_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*)
foreach(dir ${test_dirs})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(name ${dir} NAME)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    set(link ${KW_TEST_LINK_${name}})
    if(NOT link)
      set(link kw_app)
    endif()
    add_executable(${name}_tests ${srcs})
    target_link_libraries(${name}_tests PRIVATE ${link} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE
      KW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KW_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name}_tests
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS ${name})
  endif()
  if(EXISTS ${dir}/tests.cmake)
    include(${dir}/tests.cmake)
  endif()
endforeach()
