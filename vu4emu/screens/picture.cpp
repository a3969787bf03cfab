#include "vu4emu/screens/picture.hpp"

#include <string>

#include "vu4emu/core/engine.hpp"
#include "vu4emu/core/pictures.hpp"
#include "vu4emu/core/validation.hpp"

namespace vu4emu {
namespace {

// The entries the last run wrote: those before the first one still undefined.
int filled_entries(const NextAddressTrace& trace) {
  int filled = 0;
  while (filled < kStepLimit && trace.entry(filled + 1) != kUndefinedAddress) ++filled;
  return filled;
}

}  // namespace

platform::PictureSource picture_source(const Vu4State& state) {
  return {[&state] {
            const int count = validate_table(state.table).count;
            if (count == 0) return std::string();
            const int filled = filled_entries(state.trace);
            return control_flow_dot(state.table, count,
                                    run_path(state.table, count, state.trace, filled),
                                    filled < kStepLimit);
          },
          nullptr};
}

}  // namespace vu4emu
