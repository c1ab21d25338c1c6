# bench/*.cpp make one Google Benchmark program, kerbwhack_bench.
find_package(benchmark QUIET)
file(GLOB bench_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
if(benchmark_FOUND AND bench_srcs)
  add_executable(kerbwhack_bench ${bench_srcs})
  target_link_libraries(kerbwhack_bench PRIVATE kw_app benchmark::benchmark)
  target_compile_definitions(kerbwhack_bench PRIVATE KW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
# The game's real window with a way onto the street and a report of frames and presents, for
# bench/window_cpu.py.
add_executable(kerbwhack_window_bench ${PROJECT_SOURCE_DIR}/bench/window/window_game.cpp)
target_link_libraries(kerbwhack_window_bench PRIVATE kw_app)
# The pad of --pad: the tests' virtual one.
target_include_directories(kerbwhack_window_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
