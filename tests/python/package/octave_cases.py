"""Reads the one table of calls and messages, tests/octave/message_cases.m,
for the Python tests: its rows become (names, args, nout, message, mnemonic)
with each Octave expression evaluated to the NumPy array (or Python value)
that means the same: x(i+1, j+1) is x[i, j], a cell is a dict, single is
float32, sparse a SciPy sparse matrix, and so on. Only the vocabulary the
table uses is understood; anything else is an error, so that a new kind of
row is noticed rather than skipped."""

import os
import re

import numpy as np
import scipy.sparse

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "octave",
                     "message_cases.m")

_TOKEN = re.compile(r"\s*(?:(?P<num>\d+(?:\.\d+)?(?:e[+-]?\d+)?i?)|(?P<name>[A-Za-z_]\w*)"
                    r"|(?P<op>[-+*>:()\[\];,{}]))")
_STRING = re.compile(r"\s*'((?:[^']|'')*)'")
_FUNCTIONS = ("single", "int8", "int16", "int32", "uint8", "sparse", "ones", "zeros", "cat",
              "reshape", "eye")


def _transposes(tokens, spaced):
    # A quote right after a value, with no space, transposes it; any other
    # quote opens a text.
    return (tokens and not spaced
            and (tokens[-1][0] in ("num", "name") or tokens[-1][1] in (")", "]", "'")))


def _tokens(text):
    out, pos = [], 0
    text = text.rstrip()
    while pos < len(text):
        spaced = text[pos].isspace()
        rest = text[pos:].lstrip()
        start = len(text) - len(rest)
        if rest.startswith("'"):
            if _transposes(out, spaced):
                out.append(("op", "'", spaced))
                pos = start + 1
                continue
            m = _STRING.match(text, pos)
            out.append(("str", m.group(1).replace("''", "'"), spaced))
            pos = m.end()
            continue
        m = _TOKEN.match(text, pos)
        if not m:
            raise ValueError("cannot read %r" % text[pos:])
        kind = m.lastgroup
        out.append((kind, m.group(kind), m.start(kind) > pos))  # (kind, text, space before)
        pos = m.end()
    return out


def _matrix(rows):
    # Octave's [a b; c d], every element a 2-d array
    if not rows or rows == [[]]:
        return np.zeros((0, 0))
    return np.vstack([np.hstack(r) for r in rows])


def _call(name, args):
    a = args
    if name in ("single",):
        return a[0].astype(np.float32) if not np.iscomplexobj(a[0]) else a[0].astype(np.complex64)
    if name in ("int8", "int16", "int32", "uint8"):
        return a[0].astype(name)
    if name == "sparse":
        return scipy.sparse.csc_matrix(a[0])
    if name in ("ones", "zeros"):
        dims = tuple(int(v.item()) for v in a)
        return (np.ones if name == "ones" else np.zeros)(dims if len(dims) > 1 else (dims[0],) * 2)
    if name == "cat":
        axis = int(a[0].item()) - 1
        parts = [p.reshape(p.shape + (1,) * (axis + 1 - p.ndim)) for p in a[1:]]
        return np.concatenate(parts, axis=axis)
    if name == "eye":
        return np.eye(int(a[0].item()))
    if name == "reshape":
        dims = tuple(int(v.item()) for v in a[1:])
        return a[0].reshape(dims, order="F")
    raise ValueError("unknown function %s" % name)


class _Parser:
    def __init__(self, text, names):
        self.t = _tokens(text)
        self.i = 0
        self.names = names

    def peek(self, k=0):
        return self.t[self.i + k] if self.i + k < len(self.t) else (None, None, False)

    def take(self, value=None):
        tok = self.peek()
        if value is not None and tok[1] != value:
            raise ValueError("expected %r, found %r" % (value, tok[1]))
        self.i += 1
        return tok

    def expression(self, in_matrix=False):
        left = self.comparison(in_matrix)
        if self.peek()[1] == ":":
            self.take()
            right = self.comparison(in_matrix)
            return np.arange(left.item(), right.item() + 1, dtype=np.float64).reshape(1, -1)
        return left

    def comparison(self, in_matrix):
        left = self.sum(in_matrix)
        while self.peek()[1] == ">":
            self.take()
            left = left > self.sum(in_matrix)
        return left

    def sum(self, in_matrix):
        left = self.product(in_matrix)
        while self.peek()[1] in ("+", "-"):
            # In a matrix, "1 -1" is two elements: a sign after a space,
            # with none after it, starts the next one.
            if in_matrix and self.peek()[2] and not self.peek(1)[2]:
                break
            op = self.take()[1]
            right = self.product(in_matrix)
            left = left + right if op == "+" else left - right
        return left

    def product(self, in_matrix):
        left = self.unary(in_matrix)
        while self.peek()[1] == "*":
            self.take()
            left = left * self.unary(in_matrix)
        return left

    def unary(self, in_matrix):
        if self.peek()[1] == "-":
            self.take()
            return -self.unary(in_matrix)
        return self.postfix(in_matrix)

    def postfix(self, in_matrix):
        value = self.primary()
        while self.peek()[1] == "'" and not self.peek()[2]:
            self.take()
            value = value.T
        return value

    def primary(self):
        kind, text, _ = self.take()
        if kind == "num":
            if text.endswith("i"):
                return np.array([[complex(0, float(text[:-1]))]])
            return np.array([[float(text)]])
        if kind == "str":
            return text
        if kind == "name":
            if self.peek()[1] == "(" and (text in _FUNCTIONS or not self.peek()[2]):
                self.take("(")
                args = self.arguments(")")
                return _call(text, args)
            if text == "NaN":
                return np.array([[np.nan]])
            if text == "Inf":
                return np.array([[np.inf]])
            if text in ("true", "false"):
                return np.array([[text == "true"]])
            return self.names[text]
        if text == "(":
            value = self.expression()
            self.take(")")
            return value
        if text == "[":
            rows, row = [], []
            while self.peek()[1] != "]":
                if self.peek()[1] == ";":
                    self.take()
                    rows.append(row)
                    row = []
                    continue
                if self.peek()[1] == ",":
                    self.take()
                    continue
                row.append(self.expression(in_matrix=True))
            self.take("]")
            rows.append(row)
            return _matrix(rows)
        if text == "{":
            return self.cell()
        raise ValueError("unexpected %r" % text)

    def cell(self):
        items = self.arguments("}")
        return items if items else {}

    def arguments(self, close):
        items = []
        while self.peek()[1] != close:
            items.append(self.expression())
            if self.peek()[1] == ",":
                self.take()
        self.take(close)
        return items

    def row(self):
        # names, {args}, nout, message, mnemonic: the five fields of a row
        fields = []
        while self.peek()[0] is not None:
            if self.peek()[1] == "{":
                self.take()
                fields.append(self.arguments("}"))
            else:
                fields.append(self.expression())
            if self.peek()[1] == ",":
                self.take()
        return fields


def _strip_comment(line):
    # A % outside a text starts a comment.
    tokens_seen = []
    k = 0
    while k < len(line):
        ch = line[k]
        if ch == "%":
            return line[:k]
        if ch == "'":
            prev = line[:k].rstrip()
            spaced = k > 0 and line[k - 1].isspace()
            if prev and not spaced and (prev[-1].isalnum() or prev[-1] in ")]'"):
                k += 1  # a transpose
                continue
            m = _STRING.match(line, k)
            k = m.end()
            continue
        k += 1
    return line


def cases():
    """Every row of the table, the rows the loops at its end add included."""
    text = open(TABLE).read()
    body = text[text.index("function rows = table ()"):]
    lines = [_strip_comment(l).strip() for l in body.split("\n")[1:]]
    names = {}
    rows = []
    k = 0
    while k < len(lines):
        line = lines[k]
        k += 1
        if not line:
            continue
        if line.startswith("rows = {"):
            while lines[k] != "};":
                if lines[k]:
                    rows.append(_Parser(lines[k], names).row())
                k += 1
            k += 1
            continue
        if line.startswith("for bad = {"):
            values = _Parser(line[len("for bad = "):], names).primary()
            templates = []
            while lines[k] != "end":
                if lines[k]:
                    templates.append(lines[k])
                k += 1
            k += 1
            for value in values:
                names["bad"] = [value]
                for template in templates:
                    inner = template[template.index("{") + 1:template.rindex("}")]
                    rows.append(_Parser(inner.replace("bad{1}", "bad_value"),
                                        dict(names, bad_value=value)).row())
            continue
        if line == "end":
            break
        for statement in re.split(r";\s+(?=\w+ = )", line):
            m = re.match(r"(\w+) = (.*?);?$", statement)
            if not m:
                raise ValueError("cannot read the line %r of the table" % line)
            names[m.group(1)] = _Parser(m.group(2), names).expression()
    out = []
    for names_text, args, nout, message, mnemonic in rows:
        out.append((names_text.split(), args, int(nout.item()), message, mnemonic))
    return out
