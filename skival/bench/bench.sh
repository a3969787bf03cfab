# skival's section of ./bench (sourced there): the cut of the largest graph, and the whole
# program on its main road.
bench_skival() {
  local core
  core="$(google_benchmark skival_cut_bench)"
  row "skival cut of 99 vertices, dense, pieces of 33" \
    "$(nanoseconds "$(column "$core" BM_Cut/dense_pieces_of_33 real_time)")"
  local pictures
  pictures="$(google_benchmark skival_pictures_bench)"
  ms_row "skival least weight, exact search, 16 vertices in (4,4,4,4)" "$pictures" BM_BestCutOfSixteenInFourOfFour
  ms_row "skival least weight, exact search, 16 vertices in eight of 2" "$pictures" BM_BestCutOfSixteenInEightOfTwo
  ms_row "skival least weight, exact search, 16 vertices in (1,2,3,4,6)" "$pictures" BM_BestCutOfSixteenInFiveSizes
  ms_row "skival least weight, exact search, 16 vertices in (8,8)" "$pictures" BM_BestCutOfSixteenInTwoOfEight
  ms_row "skival METIS reference partition of 99 vertices" "$pictures" BM_MetisCutOfNinetyNine
  ms_row "skival DOT and SVG of 99 vertices in three pieces" "$pictures" BM_CutDotAndSvgOfNinetyNine
  # The road of the end-to-end test: parameters with two forbidden vertices, the matrix D of six
  # vertices, both listings, the cut, the printed report, help, QuiT.
  local road='<Enter><Enter>6<Enter>yy3 5<Enter>y( 2 , 2 , 2 )<Enter>y<Right><Enter>'
  road+='1 2 1 3 1<Enter>2 1 1 3 2<Enter>3 1 1 2 2 4 1<Enter>4 3 1 5 2 6 1<Enter>5 4 2 6 1<Enter>'
  road+='6 4 1 5 1<Enter>@<Enter><Right><Enter>y<Right><Enter>y<Right><Enter><Enter>'
  road+='<Right><Enter><Enter><Right><Enter><Enter><F10><Enter><Right><Enter>'
  startup_rows skival "Quit->выход" 5 "waiting for a key"
  road_memory_row skival "Quit->выход" "$road"
}
