# vu4emu's section of ./bench (sourced there): the sequencer core against a pre-decoded loop over
# the same rows, files of 2 GiB refused or paged, the CPU of the title pause, and the whole
# program on its main road.
bench_vu4emu() {
  local engine run reference dir title="мiкропрограмних ЕОМ"  # the last text of the title
  engine="$(google_benchmark vu4emu_engine_bench)"
  run="$(column "$engine" BM_RunToTheStepLimit items_per_second)"
  reference="$(column "$engine" BM_PredecodedStepLimit items_per_second)"
  row "vu4emu engine, steps/s on a 176-step run (validation included)" \
    "$(per_second "$run")"
  row "vu4emu pre-decoded reference loop, steps/s (same rows, same binary)" \
    "$(per_second "$reference")"
  row "vu4emu reference / engine" "$(awk -v a="$reference" -v b="$run" 'BEGIN { printf "%.0f", a / b }')"
  row "vu4emu validation of 99 rows" "$(nanoseconds "$(column "$engine" BM_Validate99Rows real_time)")"
  local pictures
  pictures="$(google_benchmark vu4emu_pictures_bench)"
  ms_row "vu4emu DOT and SVG of 99 rows with a 176-step path" "$pictures" BM_ControlFlowDotAndSvgOfNinetyNineRows
  local huge
  huge="$(google_benchmark vu4emu_huge_file_bench)"
  ms_row "vu4emu --trace refusing a 2 GiB mpr.vu4 without line breaks" "$huge" BM_TraceRefusesAHugeFile
  ms_row "vu4emu help viewer on a 2 GiB help.vu4, shown and left (headless)" "$huge" BM_HelpShowsAHugeFile
  startup_rows vu4emu "$title" 4 "of the 5 s title pause"
  dir="$(course_copy)"
  row "vu4emu CPU while waiting 5 s for a key" \
    "$(cd "$dir" && "$bin/pty_probe" idle-cpu "Вихiд" 5 -- "$bin/vu4emu") ms"
  # The road of the end-to-end test: help, the worked example typed and saved, the run, every
  # step, the table loaded back, the exit.
  local road='<Enter><PgDn><Esc><Right><Enter>'
  road+='010000cont14xxxxxxx11xxxxxxxxxxxxxx0<Down><Home>020001ldct120002xxx11xxxxxxxxxxxxxx0<Down><Home>'
  road+='030002push04xxxx00111xxxxxxxxxxxxxx0<Down><Home>040003cont14xxxxxxx11xxxxxxxxxxxxxx0<Down><Home>'
  road+='050004rfct08xxxxxxx11xxxxxxxxxxxxxx0<Down><Home>060005cjs.010010x1x11xxxxxxxxxxxxxx0<Down><Home>'
  road+='070010crtn10xxxxx1x11xxxxxxxxxxxxxx0<Down><Home>080006cjp.03000030011xxxxxxxx0010000<Down><Home>'
  road+='090007cont14xxxxxxx11xxxxxxxxxxxxxx1<F2><Esc><Right><Right><Enter><Esc><Right><Enter>'
  road+='<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>'
  road+='<Enter><Left><Left><Enter><F3><Esc><Right><Right><Right><Right><Enter>'
  road_memory_row vu4emu "Вихiд" "$road"
}
