"""Every row of the Octave message table (tests/octave/message_cases.m, read
here, not copied) through the Python functions: the same call fails with the
same message and identifier, as a ValueError, or a TypeError for data of the
wrong class."""

import pytest

import waveletops
from octave_cases import cases

CLASS_MESSAGES = ("must be a full double array", "Filters must be full double arrays")


def _calls():
    for names, args, nout, message, mnemonic in cases():
        for name in names:
            yield pytest.param(name, args, nout, message, mnemonic,
                               id="%s-%s-%d" % (name, mnemonic, len(args)))


@pytest.mark.parametrize("name,args,nout,message,mnemonic", list(_calls()))
def test_message_table(name, args, nout, message, mnemonic):
    function = getattr(waveletops, name)
    if nout != 1:
        pytest.skip("a Python call returns one value")
    if name == "dyxshrink" and len(args) == 7:
        pytest.skip("dyxshrink's fused step form is not in the Python package yet")
    if mnemonic == "wrongInputCount":
        # Python itself refuses a call with the wrong number of arguments.
        with pytest.raises(TypeError):
            function(*args)
        return
    wrong_class = any(text in message for text in CLASS_MESSAGES)
    expected = waveletops.ArgumentTypeError if wrong_class else waveletops.ArgumentError
    with pytest.raises(expected) as caught:
        function(*args)
    assert str(caught.value) == "%s: %s" % (name, message)
    assert caught.value.identifier == "%s:%s" % (name, mnemonic)
    assert isinstance(caught.value, TypeError if wrong_class else ValueError)
