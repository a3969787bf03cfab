#include "vu4emu/screens/picture.hpp"

#include <algorithm>
#include <string>

#include "vu4emu/core/engine.hpp"
#include "vu4emu/core/pictures.hpp"
#include "vu4emu/core/validation.hpp"

namespace vu4emu {
namespace {

// The entries of the trace before the first one still undefined.
int defined_entries(const NextAddressTrace& trace) {
  int defined = 0;
  while (defined < kStepLimit && trace.entry(defined + 1) != kUndefinedAddress) ++defined;
  return defined;
}

}  // namespace

platform::PictureSource picture_source(const Vu4State& state) {
  return {[&state] {
            const int count = validate_table(state.table).count;
            if (count == 0) return std::string();
            // A run that stopped on an undefined next address wrote that last; a trace of
            // undefined entries only is no run. A run of kStepLimit defined entries was stopped.
            const int defined = defined_entries(state.trace);
            const int filled = defined == 0 ? 0 : std::min(defined + 1, kStepLimit);
            return control_flow_dot(state.table, count,
                                    run_path(state.table, count, state.trace, filled),
                                    defined < kStepLimit);
          },
          nullptr};
}

}  // namespace vu4emu
