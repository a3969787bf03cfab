# tabsynt's section of ./bench (sourced there): the synthesis core at its limits, and the whole
# program on its main road.
bench_tabsynt() {
  local core
  core="$(google_benchmark tabsynt_synthesis_bench)"
  row "tabsynt Moore table of 250 rows" "$(nanoseconds "$(column "$core" BM_MooreTableOf250Rows real_time)")"
  row "tabsynt encoding of 99 states" "$(nanoseconds "$(column "$core" BM_EncodeNinetyNineStates real_time)")"
  local pictures
  pictures="$(google_benchmark tabsynt_pictures_bench)"
  ms_row "tabsynt least k, exact search over 8 states, every pair joined" "$pictures" BM_BestEncodingOfEightStatesAllPairs
  ms_row "tabsynt DOT and SVG of the automaton of 250 transitions" "$pictures" BM_AutomatonDotAndSvgOf250Transitions
  ms_row "tabsynt DOT and SVG of a scheme of 99 vertices" "$pictures" BM_SchemeDotAndSvgOfNinetyNine
  # The road of the end-to-end test: the example's arrays, its Moore table and encoding, LT and
  # LK on the screen and the printer, QUIT.
  local road='<Enter><Enter>1 0 2<Enter>2 0 3<Enter>3 4 5<Enter>4 0 1<Enter>5 0 1<Enter>@<Enter>'
  road+='<Right><Enter>1 3 1<Enter>@<Enter><Right><Right><Enter><F2><Enter>'
  road+='<Right><Right><Right><Right><Right><Enter>e<Enter><Enter><Left><Left><Left><Left><Enter>'
  road+='<Enter><Right><Right><Right><Right><Right><Enter>e<Enter><Left><Enter>p<Enter><Right><Enter>p'
  road+='<Enter><Right><Right><Enter>'
  startup_rows tabsynt "Quit->выход" 5 "waiting for a key"
  road_memory_row tabsynt "Quit->выход" "$road"
}
