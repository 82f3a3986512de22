/*
 * Gives the toolbox's failed checks their Python form: register_argument_errors creates two
 * exception classes on the module and installs a translator that turns a thrown ArgumentFailure
 * into an instance of one of them.
 */
#include "argument_errors.h"

namespace {

// The translator becomes a plain function pointer and can capture nothing, so it finds the classes
// here.
py::object value_error_class;
py::object type_error_class;

}  // namespace

void register_argument_errors(py::module_& m) {
  static py::exception<ArgumentFailure> value_error(m, "ArgumentError", PyExc_ValueError);
  static py::exception<ArgumentFailure> type_error(m, "ArgumentTypeError", PyExc_TypeError);
  value_error_class = value_error;
  type_error_class = type_error;
  value_error.doc() =
      "A call's arguments failed the toolbox's checks: str(e) is the message as Octave "
      "shows it, e.identifier its identifier.";
  type_error.doc() =
      "An argument of the wrong class (not float64 data): str(e) is the message as Octave "
      "shows it, e.identifier its identifier.";
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const ArgumentFailure& failure) {
      const py::object& cls = failure.wrong_class ? type_error_class : value_error_class;
      py::object error = cls(failure.what());
      error.attr("identifier") = failure.identifier;
      PyErr_SetObject(cls.ptr(), error.ptr());
    }
  });
}
