// Speed of the emulator's core: a full 99-row program executed from a reset machine, the same rows
// through a minimal loop over pre-decoded rows (the reference: what the unit's arithmetic costs
// without the table of texts), and error control over 99 rows.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <iterator>

#include "vs1emu/core/engine.hpp"
#include "vs1emu/core/error_control.hpp"

namespace {

// 99 correct rows that keep every part of the unit busy: arithmetic with the flag chain, logic,
// both shifters in both directions, destination 2, data and register operands.
vs1emu::Microprogram full_program() {
  constexpr const char* kRows[] = {
      "30701xx0xxxx0000005",  // R1 := 5
      "3050201xxxxx1177777",  // R2 := -1 + R1 + 1
      "00102010xxxx0xxxxxx",  // Q := R1 + R2
      "2120301xxxxx1xxxxxx",  // R3 := R1 - R2, Y := R1
      "441030201-0-xxxxxxx",  // R3 := R2 AND R3 shifted down with Q
      "66604xx0-1-0x100001",  // R4 := D XOR Q shifted up with Q
      "5310501xxx0-xxxxxxx",  // R5 := R1 OR R5 shifted down
      "77306xx0xx-1xxxxxxx",  // R6 := NOT (0 XOR R6) shifted up
      "1550701xxxxxx052525",  // Y := (NOT D) AND R1
  };
  vs1emu::Microprogram program;
  vs1emu::clear_microprogram(program);
  for (int n = 1; n <= vs1emu::kRowCount; ++n)
    program.table.row(n) = vs1emu::row_from_text(kRows[(n - 1) % std::size(kRows)]);
  return program;
}

void BM_RunNinetyNineRows(benchmark::State& state) {
  vs1emu::Microprogram program = full_program();
  if (vs1emu::check_microprogram(program).state != vs1emu::kNoErrors) {
    state.SkipWithError("the benchmark program does not pass error control");
    return;
  }
  vs1emu::MachineState machine;
  for (auto _ : state) {
    vs1emu::run_microprogram(machine, program);
    benchmark::DoNotOptimize(machine);
  }
  state.SetItemsProcessed(state.iterations() * vs1emu::kRowCount);
}
BENCHMARK(BM_RunNinetyNineRows);

// --- the reference: rows decoded once into numbers, run by a loop of a few switches ------------

struct DecodedRow {
  int destination, function, source;
  int a, b;  // register numbers
  std::uint16_t d;
  unsigned carry_in;
  bool fed_msb_q, fed_lsb_q, fed_msb_b, fed_lsb_b;  // the bits the shift pins feed in
};

struct Unit {
  std::array<std::uint16_t, vs1emu::kRegisterCount> r{};
  std::uint16_t q = 0, y = 0;
  bool carry = false, zero = false;
};

int code(const std::string& field, std::size_t i) {
  return i < field.size() && vs1emu::is_octal_digit(field[i]) ? field[i] - '0' : 0;
}

std::array<DecodedRow, vs1emu::kRowCount> decode(const vs1emu::Microprogram& program) {
  std::array<DecodedRow, vs1emu::kRowCount> rows{};
  for (int n = 1; n <= vs1emu::kRowCount; ++n) {
    const vs1emu::Microinstruction& m = program.table.row(n);
    rows[static_cast<std::size_t>(n - 1)] = {
        code(m.Instr, 0),
        code(m.Instr, 1),
        code(m.Instr, 2),
        vs1emu::register_index(m.RA).value_or(0),
        vs1emu::register_index(m.RB).value_or(0),
        static_cast<std::uint16_t>(vs1emu::octal_to_word(m.D).value_or(0)),
        m.CI == "1" ? 1u : 0u,
        m.SQ15 != "0",
        m.SQ0 == "1",
        m.SB15 != "0",
        m.SB0 == "1",
    };
  }
  return rows;
}

void run_decoded(Unit& u, const std::array<DecodedRow, vs1emu::kRowCount>& rows) {
  u = Unit{};
  for (const DecodedRow& row : rows) {
    const std::uint16_t a = u.r[static_cast<std::size_t>(row.a)];
    std::uint16_t& b = u.r[static_cast<std::size_t>(row.b)];
    std::uint16_t r = 0, s = 0;
    switch (row.source) {
      case 0:
        r = a, s = u.q;
        break;
      case 1:
        r = a, s = b;
        break;
      case 2:
        s = u.q;
        break;
      case 3:
        s = b;
        break;
      case 4:
        s = a;
        break;
      case 5:
        r = row.d, s = a;
        break;
      case 6:
        r = row.d, s = u.q;
        break;
      default:
        r = row.d;
        break;
    }
    unsigned sum = 0;
    switch (row.function) {
      case 0:
        sum = unsigned{r} + s + row.carry_in;
        break;
      case 1:
        sum = unsigned{static_cast<std::uint16_t>(~r)} + s + row.carry_in;
        break;
      case 2:
        sum = unsigned{r} + static_cast<std::uint16_t>(~s) + row.carry_in;
        break;
      case 3:
        sum = r | s;
        break;
      case 4:
        sum = r & s;
        break;
      case 5:
        sum = ~unsigned{r} & s;
        break;
      case 6:
        sum = r ^ s;
        break;
      default:
        sum = ~(unsigned{r} ^ s);
        break;
    }
    const auto f = static_cast<std::uint16_t>(sum);
    u.carry = sum > 0xFFFFu;
    u.zero = f == 0;
    u.y = f;
    switch (row.destination) {
      case 0:
        u.q = f;
        break;
      case 1:
        break;
      case 2:
        b = f, u.y = a;
        break;
      case 3:
        b = f;
        break;
      case 4:
        b = static_cast<std::uint16_t>((f >> 1) | (row.fed_msb_b ? 0x8000u : 0u));
        u.q = static_cast<std::uint16_t>((u.q >> 1) | (row.fed_msb_q ? 0x8000u : 0u));
        break;
      case 5:
        b = static_cast<std::uint16_t>((f >> 1) | (row.fed_msb_b ? 0x8000u : 0u));
        break;
      case 6:
        b = static_cast<std::uint16_t>((unsigned{f} << 1) | (row.fed_lsb_b ? 1u : 0u));
        u.q = static_cast<std::uint16_t>((unsigned{u.q} << 1) | (row.fed_lsb_q ? 1u : 0u));
        break;
      default:
        b = static_cast<std::uint16_t>((unsigned{f} << 1) | (row.fed_lsb_b ? 1u : 0u));
        break;
    }
  }
}

void BM_PredecodedNinetyNineRows(benchmark::State& state) {
  vs1emu::Microprogram program = full_program();
  vs1emu::check_microprogram(program);
  const auto rows = decode(program);
  // The reference must compute what the engine computes.
  vs1emu::MachineState machine;
  vs1emu::run_microprogram(machine, program);
  Unit unit;
  run_decoded(unit, rows);
  for (int i = 0; i < vs1emu::kRegisterCount; ++i)
    if (unit.r[static_cast<std::size_t>(i)] !=
        static_cast<std::uint16_t>(machine.R[static_cast<std::size_t>(i)])) {
      state.SkipWithError("the reference loop disagrees with the engine");
      return;
    }
  for (auto _ : state) {
    run_decoded(unit, rows);
    benchmark::DoNotOptimize(unit);
  }
  state.SetItemsProcessed(state.iterations() * vs1emu::kRowCount);
}
BENCHMARK(BM_PredecodedNinetyNineRows);

void BM_ErrorControlNinetyNineRows(benchmark::State& state) {
  vs1emu::Microprogram program = full_program();
  for (auto _ : state) {
    const vs1emu::CheckResult result = vs1emu::check_microprogram(program);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * vs1emu::kRowCount);
}
BENCHMARK(BM_ErrorControlNinetyNineRows);

}  // namespace
