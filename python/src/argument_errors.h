// The errors a call that fails the toolbox's checks raises in Python:
// waveletops.ArgumentError (a ValueError) or, for data of the wrong class,
// waveletops.ArgumentTypeError (a TypeError), each with the message as
// Octave shows it ("<name>: <message>") and its identifier
// ("<name>:<mnemonic>") as the attribute identifier.
#pragma once

#include <pybind11/pybind11.h>

#include <stdexcept>
#include <string>

namespace py = pybind11;

struct ArgumentFailure : std::runtime_error {
  ArgumentFailure(const std::string& shown, std::string id, bool class_error)
      : std::runtime_error(shown), identifier(std::move(id)), wrong_class(class_error) {}
  std::string identifier;
  bool wrong_class;
};

void register_argument_errors(py::module_& m);
