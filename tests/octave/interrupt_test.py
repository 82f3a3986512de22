"""Ctrl-C during a long call of the native build: a real SIGINT to an
octave-cli session running each plug-in on 2^24 elements or more, with one
thread and with two. The call must end within 0.1 s of the signal, Octave
comes back to its prompt as after any interrupt, the call's output variable
and its input are as they were, and the next call gives the full result.
The time is the better of two tries, as a busy machine may hold a helper up.
The signal is sent only once Octave has begun the call's line, and a call
that ended before it (quicker than the first, timed one) is timed and run
again; no wait lasts for ever, and one that runs out names the case and
attempt and shows what Octave printed.

    interrupt_test.py OCTAVE_CLI PLUGIN_DIR
"""
import os
import re
import select
import signal
import subprocess
import sys
import time

LIMIT = 0.1  # seconds from the signal to the prompt
PROMPT = "READY>"

# name, setup (defines x and the other inputs), the call (of x): 2^26 to
# 2^28.4 elements of work, each call taking well over SHORTEST on one thread
# of a quiet machine (filters long enough for the 1-D and 2-D transforms;
# long columns for tarvex, whose short ones stay in the cache: 80 columns of
# 2^22 rows, 2.7 GB, where 48 could come out too short). colmul lists every column
# 256 times, so that its A stays small.
CASES = [
    ("dyx", "x = rand(2^26, 1); h0 = rand(1, 160); h1 = rand(1, 160);", "dyx(x, h0, h1, 4, 1)"),
    ("idyx", "x = rand(2^26, 1); h0 = rand(1, 100); h1 = rand(1, 100);", "idyx(x, h0, h1, 4, 2)"),
    ("adyx", "x = rand(2^26, 1); h0 = rand(1, 160); h1 = rand(1, 160);", "adyx(x, h0, h1, 4, 0)"),
    ("dyx2", "x = rand(8192, 8192); h0 = rand(1, 80); h1 = rand(1, 80);", "dyx2(x, h0, h1, 3, 1)"),
    ("idyx2", "x = rand(8192, 8192); h0 = rand(1, 40); h1 = rand(1, 40);", "idyx2(x, h0, h1, 3, 2)"),
    ("adyx2", "x = rand(8192, 8192); h0 = rand(1, 40); h1 = rand(1, 40);", "adyx2(x, h0, h1, 3, 0)"),
    ("colmul", "x = rand(4096, 4096); v = rand(4096, 1); g = repmat((1:4096)', 256, 1);",
     "colmul(x, v, g, 0)"),
    ("colmul'", "x = rand(4096, 4096); v = rand(4096, 1); g = repmat((1:4096)', 256, 1);",
     "colmul(x, v, g, 1)"),
    ("tarvex", "x = rand(2^27, 1);", "tarvex(x)"),
    ("tarvex columns", "x = rand(2^22, 80);", "tarvex(x)"),
]

# The signal comes a quarter of the way into the call (a call interrupted
# before it has begun, or signalled when it has ended, would prove nothing);
# calls shorter than this fail on one thread and are only reported with
# threads.
SHORTEST = 0.3


class Session:
    def __init__(self, octave, plugin_dir):
        self.p = subprocess.Popen(
            [octave, "--no-gui", "--norc", "--quiet", "--no-history", "--interactive",
             "--path", plugin_dir],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, bufsize=0)
        self.where = "starting octave-cli"
        self.rest = b""
        self.send("PS1('%s\\n'); more off;" % PROMPT)
        self.until_prompt()

    def send(self, line):
        self.p.stdin.write((line + "\n").encode())
        self.p.stdin.flush()

    def until(self, text, timeout):
        """Octave's output up to and including text, or a failure that says
        where the test was, what Octave printed and where its threads wait.
        What follows text stays for the next read."""
        out = self.rest
        end = time.monotonic() + timeout
        while text.encode() not in out:
            ready, _, _ = select.select([self.p.stdout], [], [], max(0.0, end - time.monotonic()))
            if not ready:
                raise AssertionError("%s: no %r within %d s; Octave printed %r; its threads: %s" %
                                     (self.where, text, timeout, out, self.threads()))
            chunk = os.read(self.p.stdout.fileno(), 65536)
            if not chunk:
                raise AssertionError("%s: octave-cli ended; it printed %r" % (self.where, out))
            out += chunk
        cut = out.index(text.encode()) + len(text)
        self.rest = out[cut:]
        return out[:cut].decode(errors="replace")

    def until_prompt(self, timeout=300):
        return self.until(PROMPT, timeout) + self.until("\n", 10)

    def printed_yet(self):
        return bool(self.rest) or bool(select.select([self.p.stdout], [], [], 0)[0])

    def threads(self):
        """State and wait channel of each of Octave's threads (Linux)."""
        states = []
        try:
            for task in sorted(os.listdir("/proc/%d/task" % self.p.pid), key=int):
                with open("/proc/%d/task/%s/stat" % (self.p.pid, task)) as f:
                    state = f.read().rsplit(")", 1)[1].split()[0]
                with open("/proc/%d/task/%s/wchan" % (self.p.pid, task)) as f:
                    states.append("%s %s %s" % (task, state, f.read() or "-"))
        except OSError:
            return "unknown"
        return ", ".join(states)

    def value(self, expression):
        # An interrupt that reaches Octave at its prompt makes it drop the
        # line it reads next: such a line is sent again, once.
        for attempt in range(2):
            self.send("printf('[%%d]\\n', %s);" % expression)
            out = self.until_prompt(60)
            found = re.search(r"\[(-?\d+)\]", out)
            if found:
                return int(found.group(1))
            if out.strip() != PROMPT:
                break
            print("  (Octave dropped the line asking %s: sent again)" % expression)
        raise AssertionError("%s: no value of %s; Octave printed %r" % (self.where, expression, out))

    def close(self):
        self.send("exit")
        self.p.wait(timeout=60)


INSIDE = "CALLING"  # printed by Octave just before the call


def interrupt(s, call, full_ms):
    """Starts the call, signals it a quarter of the way in and waits for the
    prompt. Returns the seconds from the signal to the prompt and what Octave
    printed; or, where the call ended before the signal could reach it, None
    and the milliseconds it took."""
    # The signal only once Octave runs the line: one that comes while Octave
    # is still reading it drops the line, and one at its prompt the next.
    s.send("y = 0; took = -1; printf('%s\\n'); fflush(stdout); tic; y = %s; took = toc;" %
           (INSIDE, call))
    s.until(INSIDE + "\n", 300)
    time.sleep(full_ms / 4000.0)
    if s.printed_yet():
        s.until_prompt(60)
        return None, s.value("round(1000 * took)")
    sent = time.monotonic()
    s.p.send_signal(signal.SIGINT)
    printed = s.until_prompt(60 + full_ms / 1000.0)
    latency = time.monotonic() - sent
    # The call's own end just before the signal: the signal reached Octave
    # at its prompt. A call that does not see the signal ends much later.
    if latency <= LIMIT and printed.strip() == PROMPT and s.value("! isequal (y, 0)"):
        return None, s.value("round(1000 * took)")
    return (latency, printed), None


def run(octave, plugin_dir):
    failures = []
    s = Session(octave, plugin_dir)
    s.send("rand('seed', 5);")
    s.until_prompt()
    for threads in ("", "2"):
        s.send("setenv('WAVELET_TOOLBOX_THREADS', '%s');" % threads)
        s.until_prompt()
        for name, setup, call in CASES:
            label = "%s with WAVELET_TOOLBOX_THREADS='%s'" % (name, threads)
            s.where = label
            s.send(setup + " x0 = x; tic; ref = %s; full = toc;" % call)
            s.until_prompt()
            full_ms = s.value("round(1000 * full)")
            # On a machine busier than its cores a helper may wait for a
            # processor past the limit; a stretch the calling thread cannot
            # leave would be too long every time: the better of two tries.
            # The reference call may have been slowed down by others: a call
            # that ends before the signal is timed and signalled again.
            latencies = []
            problems = []
            for attempt in range(6):
                if full_ms < 1000 * SHORTEST:
                    break
                s.where = "%s, attempt %d" % (label, attempt + 1)
                ended, took_ms = interrupt(s, call, full_ms)
                if ended is None:
                    print("  %s: the call ended before the signal, in %d ms: again" %
                          (s.where, took_ms))
                    full_ms = took_ms
                    continue
                latency, printed = ended
                latencies.append(latency)
                checks = {
                    # Octave's own loops print a blank line on an interrupt.
                    "Octave printed %r" % printed: printed.strip() != PROMPT,
                    "the call ran to its end (the output variable was assigned)":
                        s.value("! isequal (y, 0)"),
                    "the input changed": s.value("! isequal (x, x0)"),
                }
                problems = [what for what, bad in checks.items() if bad]
                if problems or latency <= LIMIT or len(latencies) == 2:
                    break
            s.where = label
            s.send("clear took;")
            s.until_prompt()
            if not latencies:
                if full_ms >= 1000 * SHORTEST:
                    failures.append("%s: every call ended before the signal" % label)
                print("%-45s full call %5d ms: too short to interrupt" % (label, full_ms))
                if not threads:
                    failures.append("%s: the call takes only %d ms" % (label, full_ms))
                s.send("clear x x0 y ref v g;")
                s.until_prompt()
                continue
            if s.value("! isequal (%s, ref)" % call):
                problems.append("the next call differs")
            latency = min(latencies)
            if latency > LIMIT:
                problems.append("ended %s s after the signal" %
                                " and ".join("%.3f" % t for t in latencies))
            print("%-45s full call %5d ms, ended %.3f s after the signal%s" %
                  (label, full_ms, latency, "" if not problems else ": " + "; ".join(problems)))
            failures += ["%s: %s" % (label, p) for p in problems]
            s.send("clear x x0 y ref v g;")
            s.until_prompt()
    s.close()
    return failures


def main():
    octave, plugin_dir = sys.argv[1], sys.argv[2]
    failures = run(octave, plugin_dir)
    for f in failures:
        print("FAIL " + f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
