#include "call_description.h"

#include <cmath>
#include <cstddef>

namespace waveletops {

RuleFailure rule_failure(std::string_view plugin, std::initializer_list<std::string_view> parts,
                         ErrorRoutine routine) {
  RuleFailure f;
  std::size_t at = 0;
  for (std::string_view part : parts)
    for (char c : part)
      if (at + 1 < sizeof f.message) f.message[at++] = c;
  f.identifier = error_identifier(plugin, std::string_view(f.message, at));
  f.routine = routine;
  return f;
}

int scalar_to_int(const ArgumentDescription& a) {
  if (!a.is_number || a.elements == 0) return kNotAnInteger;
  const double d = a.first;
  // Written so that NaN fails the test; inside these bounds the truncation
  // lands in the int range and the conversion is defined.
  if (!(d > -2147483648.0 && d < 2147483648.0)) return kNotAnInteger;
  return static_cast<int>(std::trunc(d));
}

}  // namespace waveletops
