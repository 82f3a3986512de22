"""Named filter banks: the banks of the Octave function dyxfilters, from the
same generated table (_filter_table.py, written with dyxfilters.m's table by
functions/make_dyxfilters_table.py)."""

import numbers

import numpy as np

from ._core import ArgumentError
from ._filter_table import BANKS

__all__ = ["filters", "FilterBank"]

_ALIASES = {"haar": "db1", "cdf9/7": "bior4.4", "cdf97": "bior4.4"}

NAMES = (["haar"] + ["db%d" % n for n in range(1, 21)] + ["sym%d" % n for n in range(2, 21)]
         + ["coif%d" % n for n in range(1, 6)]
         + ["bior1.1", "bior1.3", "bior1.5", "bior2.2", "bior2.4", "bior2.6", "bior2.8",
            "bior3.1", "bior3.3", "bior3.5", "bior3.7", "bior3.9", "bior4.4", "bior5.5",
            "bior6.8", "cdf9/7"])


class FilterBank(tuple):
    """(h0, h1, g0, g1): analysis lowpass and highpass, synthesis lowpass and
    highpass, each a 1-d float64 array; .flags lists the boundary flags under
    which idyx(dyx(x, h0, h1, J, flag), g0, g1, J, flag) rebuilds x."""

    def __new__(cls, h0, h1, g0, g1, flags):
        bank = super().__new__(cls, (h0, h1, g0, g1))
        bank.flags = flags
        return bank

    h0 = property(lambda self: self[0])
    h1 = property(lambda self: self[1])
    g0 = property(lambda self: self[2])
    g1 = property(lambda self: self[3])


def _error(message, mnemonic):
    error = ArgumentError(message)
    error.identifier = "dyxfilters:" + mnemonic
    return error


def _reconstructing_flags(key):
    # Every bank reconstructs periodically; a symmetric extension needs
    # symmetric filters of the matching parity, or two taps, which never
    # leave the signal.
    if key in ("db1", "bior1.1"):
        return (0, 1, 2)
    if key.startswith("bior"):
        return (0, 1) if key[4] in "2456" else (0, 2)
    return (0,)


def _flag_list(flags):
    words = [str(f) for f in flags]
    return words[0] if len(words) == 1 else ", ".join(words[:-1]) + " or " + words[-1]


def filters(name=None, flag=None):
    """filters(name, flag=None) -> FilterBank (h0, h1, g0, g1)

    The filter bank called name, in exactly the form the transforms take:
    h0, h1 for dyx/dyx2 (and their adjoints adyx/adyx2), g0, g1 for
    idyx/idyx2. Names: 'haar', 'db1'-'db20', 'sym2'-'sym20', 'coif1'-'coif5',
    'bior1.1' ... 'bior6.8' and 'cdf9/7' (= 'bior4.4'), in any case;
    filters() returns the list of names. With flag given, the bank must
    reconstruct under that boundary flag:

        h0, h1, g0, g1 = waveletops.filters('db4', 0)
        c = waveletops.dyx(x, h0, h1, 3, 0)
        x_again = waveletops.idyx(c, g0, g1, 3, 0)     # x to rounding
        waveletops.filters('cdf9/7').flags             # (0, 1)

    The taps are bit for bit those of the Octave function dyxfilters.

    Errors (waveletops.ArgumentError, a ValueError, with .identifier):
      dyxfilters:name              "Filter bank name must be a string such as 'db4'"
      dyxfilters:unknownBank       "Unknown filter bank 'NAME': waveletops.filters() lists the names"
      dyxfilters:flag              "Symmetry flag must be 0, 1, or 2"
      dyxfilters:noReconstruction  "Filter bank NAME does not reconstruct under flag F: use flag ..."
    """
    if name is None:
        return list(NAMES)
    if not isinstance(name, str):
        raise _error("Filter bank name must be a string such as 'db4'", "name")
    key = name.lower()
    key = _ALIASES.get(key, key)
    if key not in BANKS:
        raise _error("Unknown filter bank '%s': waveletops.filters() lists the names" % name,
                     "unknownBank")
    lo, rec = BANKS[key]
    lo = np.array(lo, dtype=np.float64)
    rec = lo[::-1].copy() if rec is None else np.array(rec, dtype=np.float64)
    # The highpass filters are the lowpass ones of the other side modulated
    # by (-1)^k: only signs change, so they are as exact as the table.
    alternate = (-1.0) ** np.arange(lo.size)
    bank = FilterBank(lo, (-alternate) * rec, rec, alternate * lo, _reconstructing_flags(key))
    if flag is not None:
        if (isinstance(flag, bool) or not isinstance(flag, numbers.Real)
                or not np.isfinite(flag) or int(flag) not in (0, 1, 2)):
            raise _error("Symmetry flag must be 0, 1, or 2", "flag")
        f = int(flag)
        if f not in bank.flags:
            raise _error("Filter bank %s does not reconstruct under flag %d: use flag %s"
                         % (name, f, _flag_list(bank.flags)), "noReconstruction")
    return bank
