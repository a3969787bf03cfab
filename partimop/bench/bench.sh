# partimop's section of ./bench (sourced there): the partition at its slowest, and the whole
# program on its main road.
bench_partimop() {
  local core title="Курс мiкропрограмних ЕОМ"  # the last text of the title screen
  core="$(google_benchmark partimop_partition_bench)"
  row "partimop partition of 99 micro-operations, every pair in conflict" \
    "$(nanoseconds "$(column "$core" BM_PartitionEveryPairInConflict real_time)")"
  local pictures
  pictures="$(google_benchmark partimop_pictures_bench)"
  ms_row "partimop least total width, exact search, 20 micro-operations, dense" "$pictures" BM_BestWidthsOfTwentyDense
  ms_row "partimop DOT and SVG of 99 micro-operations" "$pictures" BM_PartitionDotAndSvgOfNinetyNine
  # The road of the end-to-end test without the temporary exit: the test replay to its codes,
  # the results printed, array M typed with a typing error and listed, help, the exit.
  local road='<Space><Right><Right><Right><Right><Enter><PgDn><Esc>yyy<Enter><Enter><Left><Enter>р'
  road+='<Left><Left><Left><Enter>y0 3<Enter>3 1 3<Enter>@<Enter>3 1 2<Enter><Right><Enter>ey'
  road+='<Right><Right><Right><Right><Enter><Esc><Right><Enter><Enter>'
  startup_rows partimop "$title" 5 "waiting for a key"
  road_memory_row partimop "$title" "$road"
}
