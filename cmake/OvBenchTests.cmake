# Read by ctest before it runs (the bench folder's TEST_INCLUDE_FILES): lists
# the benchmarks of OV_BENCH_PROGRAM and adds a test bench.FAMILY for each
# family, which runs the family's first listed case (its smallest size) once.
# Google Benchmark reports a failed case and still ends with 0, so the output
# decides. Read at every ctest run: a new benchmark is a new test at once.
# Listed as they run (OV_BENCH_ONCE=1: a once-run's fixed counts are in its names).
execute_process(COMMAND ${OV_CMAKE} -E env QT_QPA_PLATFORM=offscreen OV_BENCH_ONCE=1 ${OV_BENCH_PROGRAM} --benchmark_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  # Run again as a test, so that the run fails and shows why.
  add_test(bench.list ${OV_BENCH_PROGRAM} --benchmark_list_tests)
  set_tests_properties(bench.list PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OV_BENCH_ONCE=1")
  return()
endif()
string(REPLACE "\n" ";" names "${listing}")
set(families "")
foreach(name ${names})
  # BM_Read/100/2 and Loading<100> are of the families BM_Read and Loading.
  string(REGEX REPLACE "[/<].*" "" family "${name}")
  # (list(FIND): a script read by ctest runs under the old policies, without IN_LIST)
  list(FIND families "${family}" seen)
  if(family STREQUAL "" OR NOT seen EQUAL -1)
    continue()
  endif()
  list(APPEND families ${family})
  string(REGEX REPLACE "([.*+?()|{}^$])" "[\\1]" pattern "${name}")
  add_test(bench.${family} ${OV_BENCH_PROGRAM} "--benchmark_filter=^${pattern}$" --benchmark_min_time=0.000001)
  # A case that cannot run here says "skipped: why" as its error: ctest skips it.
  # A once-run counts as two of ctest's slots: the benchmark program links every
  # library (about twice a test program's memory) and most start peers.
  set_tests_properties(bench.${family} PROPERTIES FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
                       SKIP_REGULAR_EXPRESSION "ERROR OCCURRED: 'skipped: "
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OV_BENCH_ONCE=1" TIMEOUT 300 PROCESSORS 2)
endforeach()
