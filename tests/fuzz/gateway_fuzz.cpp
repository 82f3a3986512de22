// Seeded random calls of every plug-in gateway through our own host, and the
// replay of the corpus of kept cases.
//
//   gateway_fuzz --plugin dyx --calls 20000 --seed 1   random calls of one plug-in
//   gateway_fuzz --plugin dyx --seed 1 --only 1234     call 1234 of that run, printed
//   gateway_fuzz --replay tests/fuzz/corpus [--built dyx,idyx,...]
//   gateway_fuzz --plugin dyx --calls 20000 --emit out.txt
//                one case per distinct outcome, with that outcome as its expectation
//   gateway_fuzz --replay new.txt --emit out.txt
//                every case replayed, written with the outcome it had as its
//                expectation (for recording the outcomes of new corpus cases)
//   gateway_fuzz --replay tests/fuzz/corpus --outputs out.txt
//                every case's outcome written, results as the bits of each
//                double (for comparing builds: tests/compare_platforms.py)
//
//   gateway_fuzz ... --dump FILE
//                every call's outcome written to FILE, one line each: the
//                plug-in, the case, and its message or the size and a hash of
//                the bits of its result (every NaN hashed alike: which NaN
//                a sum of two keeps is the compiler's choice; --raw-nans
//                hashes their own bits). Two builds'
//                dumps of the same run (--dir naming each build's folder)
//                agree line for line when their results are bit-identical.
//
// --dir names the folder of the own-host plug-in builds. A run fails (exit 1)
// when any call crashes, leaks an mxCalloc/mxMalloc block, changes an input, returns a
// result of the wrong size, rejects a valid call, or ends in a message outside
// the plug-in's documented set.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "call_check.h"
#include "case_generator.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define FUZZ_HAVE_SANITIZER_CALLBACK 1
#endif

// An undefined-behaviour report ends the process through abort(), so that the
// call in progress is printed.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:abort_on_error=1"; }

namespace waveletops {

namespace {

using namespace fuzz;

// The call in progress, printed if the process dies in it.
const Case* g_current = nullptr;

void print_current_case() {
  if (!g_current) return;
  const std::string text = "\n--- the process died in this call:\n" + to_text(*g_current);
  ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
  (void)ignored;
}

extern "C" void on_fatal_signal(int sig) {
  print_current_case();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void install_crash_reporting() {
#if defined(FUZZ_HAVE_SANITIZER_CALLBACK)
  __sanitizer_set_death_callback(print_current_case);
#endif
  // Under a sanitizer its own handlers report a crash and call back above;
  // UBSan, a runtime of its own under GCC, aborts (see below).
  std::signal(SIGABRT, on_fatal_signal);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  for (int sig : {SIGSEGV, SIGFPE, SIGILL}) std::signal(sig, on_fatal_signal);
#if defined(SIGBUS)
  std::signal(SIGBUS, on_fatal_signal);
#endif
#endif
}

struct Options {
  std::string dir = PLUGIN_DIR;
  std::string plugin;
  std::uint64_t calls = 10000;
  std::uint64_t seed = 1;
  std::int64_t only = -1;
  std::uint64_t repeat_every = 16;
  std::string emit;
  std::string dump;
  bool raw_nans = false;
  std::string outputs;
  std::vector<std::string> replay;
  std::set<std::string> built;
  bool built_given = false;
};

[[noreturn]] void usage(const std::string& why) {
  std::cerr << "gateway_fuzz: " << why << "\n"
            << "usage: gateway_fuzz [--dir D] --plugin NAME [--calls N] [--seed S] [--only I] [--emit FILE]\n"
            << "       gateway_fuzz [--dir D] --replay PATH... [--built a,b,c] [--emit FILE]\n";
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(a + " needs a value");
      return argv[++i];
    };
    if (a == "--dir") o.dir = value();
    else if (a == "--plugin") o.plugin = value();
    else if (a == "--calls") o.calls = std::stoull(value());
    else if (a == "--seed") o.seed = std::stoull(value());
    else if (a == "--only") o.only = std::stoll(value());
    else if (a == "--repeat-every") o.repeat_every = std::stoull(value());
    else if (a == "--emit") o.emit = value();
    else if (a == "--dump") o.dump = value();
    else if (a == "--raw-nans") o.raw_nans = true;
    else if (a == "--outputs") o.outputs = value();
    else if (a == "--built") {
      o.built_given = true;
      std::stringstream s(value());
      for (std::string name; std::getline(s, name, ',');)
        if (!name.empty()) o.built.insert(name);
    } else if (a == "--replay") {
      while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) o.replay.push_back(argv[++i]);
      if (o.replay.empty()) usage("--replay needs a file or folder");
    } else usage("unknown option " + a);
  }
  return o;
}

std::string library_path(const Options& o, const std::string& name) { return ownhost::plugin_file(o.dir, name); }

// The library that has the behaviour a corpus case names: idyx and adyx are
// the Linux x86-64 ones, idyx_linux_i386 and adyx_linux_i386 the older
// revisions, which a Linux i386 build carries as its idyx and adyx (and the
// others as test builds).
std::string library_with_behaviour(const std::string& name) {
#if defined(TOOLBOX_PROFILE_LINUX_I386)
  for (const std::string base : {"idyx", "adyx"}) {
    if (name == base) return base + "_linux_x86_64";
    if (name == base + "_linux_i386") return base;
  }
#endif
  return name;
}

// One line per case: its label, the behaviour it names, and how it ended,
// a result as its size and the bits of each value.
void write_outcome(std::ostream& out, const Case& c, const CheckedCall& r) {
  out << c.label << " " << c.plugin << " ";
  if (!r.ok) {
    out << "error " << r.message << "\n";
    return;
  }
  out << "result " << r.result.size();
  char bits[20];
  for (double v : r.result) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    std::snprintf(bits, sizeof bits, " %016llx", static_cast<unsigned long long>(u));
    out << bits;
  }
  out << "\n";
}

// Each plug-in draws its own stream of calls from the run's seed.
std::uint64_t plugin_seed(std::uint64_t seed, const std::string& name) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char ch : name) h = (h ^ ch) * 1099511628211ULL;
  return seed ^ h;
}

void report_faults(const Case& c, const std::vector<std::string>& faults, const std::string& where) {
  std::cout << "FAULT in " << where << ":\n";
  for (const auto& f : faults) std::cout << "  - " << f << "\n";
  write_case(std::cout, c);
}

Expectation observed(const CheckedCall& r) {
  Expectation e;
  if (r.ok) {
    e.kind = Expectation::ok;
  } else {
    e.kind = Expectation::error;
    e.message = r.message;
    e.routine = r.routine;
  }
  return e;
}

// One line of a --dump file.
void dump_outcome(std::ostream& out, const std::string& plugin, const std::string& label,
                  const CheckedCall& r, bool raw_nans) {
  out << plugin << ' ' << label << ' ';
  if (!r.ok) {
    out << "error " << r.message << '\n';
    return;
  }
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a over the result's bytes
  for (const double v : r.result) {
    std::uint64_t bits = 0x7ff8000000000000ULL;
    if (raw_nans || !std::isnan(v)) std::memcpy(&bits, &v, sizeof bits);
    for (int b = 0; b < 64; b += 8) h = (h ^ ((bits >> b) & 0xff)) * 1099511628211ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  out << "ok " << r.result.size() << ' ' << hex << '\n';
}

constexpr int kSkipped = 77;  // ctest's SKIP_RETURN_CODE

int fuzz_one(const Options& o) {
  const PluginInfo* info = find_plugin(o.plugin);
  if (!info) {
    std::cout << "FAULT: plug-in " << o.plugin << " has no entry in the harness's plug-in table\n";
    return 1;
  }
  // A build for an instruction set this processor lacks cannot run here.
  for (const char* isa : {"avx2", "avx512"}) {
    if (o.plugin.find(std::string("_") + isa) == std::string::npos) continue;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    const bool supported = std::string(isa) == "avx2" ? __builtin_cpu_supports("avx2") : __builtin_cpu_supports("avx512f");
#else
    const bool supported = false;  // x86 instruction sets only
#endif
    if (!supported) {
      std::cout << o.plugin << ": skipped, this processor has no " << isa << "\n";
      return kSkipped;
    }
  }
  const ownhost::Plugin plugin(library_path(o, o.plugin));

  if (o.only >= 0) {
    Case c = generate_case(*info, call_seed(plugin_seed(o.seed, o.plugin), static_cast<std::uint64_t>(o.only)));
    write_case(std::cout, c);
    g_current = &c;
    const CheckedCall r = run_and_check(plugin, *info, c, true);
    g_current = nullptr;
    std::cout << (r.ok ? "-> ok" : "-> error: " + r.message) << "\n";
    if (!r.faults.empty()) report_faults(c, r.faults, o.plugin);
    return r.faults.empty() ? 0 : 1;
  }

  std::ofstream dumped;
  if (!o.dump.empty()) dumped.open(o.dump);
  std::map<std::string, std::uint64_t> outcomes;
  std::map<std::string, Case> first_of_outcome;
  std::uint64_t valid = 0, faulty = 0, too_large = 0;
  for (std::uint64_t i = 0; i < o.calls; ++i) {
    Case c = generate_case(*info, call_seed(plugin_seed(o.seed, o.plugin), i));
    c.label = o.plugin + "-seed" + std::to_string(o.seed) + "-call" + std::to_string(i);
    if (!fits_this_process(c)) {
      ++too_large;
      continue;
    }
    g_current = &c;
    const bool repeat = o.repeat_every && i % o.repeat_every == 0;
    const CheckedCall r = run_and_check(plugin, *info, c, repeat);
    g_current = nullptr;
    valid += c.must_succeed;
    if (dumped.is_open()) dump_outcome(dumped, o.plugin, c.label, r, o.raw_nans);
    const std::string key = r.ok ? std::string("(result)") : r.message;
    if (++outcomes[key] == 1 && !o.emit.empty()) {
      Case kept = c;
      kept.must_succeed = false;
      kept.expect = observed(r);
      first_of_outcome.emplace(key, kept);
    }
    if (!r.faults.empty()) {
      if (++faulty <= 10) report_faults(c, r.faults, o.plugin + " call " + std::to_string(i));
    }
  }

  std::cout << o.plugin << ": " << o.calls << " calls (seed " << o.seed << "), " << valid
            << " valid by construction, " << faulty << " with faults\n";
  if (too_large) std::cout << "  " << too_large << " calls skipped: inputs too large for a 32-bit process\n";
  for (const auto& [what, count] : outcomes) std::cout << "  " << count << "\t" << what << "\n";
  for (const auto& m : info->messages)
    if (!outcomes.count(m.text)) std::cout << "  (never seen: " << m.text << ")\n";

  if (!o.emit.empty()) {
    std::ofstream out(o.emit, std::ios::app);
    for (const auto& [what, c] : first_of_outcome) write_case(out, c);
  }
  return faulty ? 1 : 0;
}

std::vector<std::string> corpus_files(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const auto& p : paths) {
    if (std::filesystem::is_directory(p)) {
      std::vector<std::string> found;
      for (const auto& e : std::filesystem::directory_iterator(p))
        if (e.path().extension() == ".txt") found.push_back(e.path().string());
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else {
      files.push_back(p);
    }
  }
  return files;
}

int replay(const Options& o) {
  std::ofstream recorded;
  if (!o.emit.empty()) recorded.open(o.emit, std::ios::app);
  std::ofstream dumped;
  if (!o.dump.empty()) dumped.open(o.dump);
  std::ofstream outcomes;
  if (!o.outputs.empty()) outcomes.open(o.outputs, std::ios::trunc);
  std::map<std::string, std::unique_ptr<ownhost::Plugin>> loaded;
  std::uint64_t run = 0, skipped = 0, faulty = 0, too_large = 0;
  for (const auto& file : corpus_files(o.replay)) {
    std::ifstream in(file);
    if (!in) {
      std::cout << "FAULT: cannot read " << file << "\n";
      return 1;
    }
    std::vector<Case> cases;
    try {
      cases = read_cases(in, file);
    } catch (const std::exception& e) {
      std::cout << "FAULT: " << e.what() << "\n";
      return 1;
    }
    for (const Case& c : cases) {
      const std::string library = library_with_behaviour(c.plugin);
      const PluginInfo* info = find_plugin(library);
      if (!info) {
        std::cout << "FAULT: " << file << " case " << c.label << " names unknown plug-in " << c.plugin << "\n";
        ++faulty;
        continue;
      }
      if (o.built_given && !o.built.count(library)) {
        ++skipped;  // a plug-in this build does not make
        continue;
      }
      if (!fits_this_process(c)) {
        ++too_large;
        continue;
      }
      auto& p = loaded[library];
      if (!p) p = std::make_unique<ownhost::Plugin>(library_path(o, library));
      g_current = &c;
      const CheckedCall r = run_and_check(*p, *info, c, true);
      g_current = nullptr;
      ++run;
      if (dumped.is_open()) dump_outcome(dumped, c.plugin, file + ":" + c.label, r, o.raw_nans);
      if (outcomes.is_open()) write_outcome(outcomes, c, r);
      if (recorded.is_open()) {
        Case kept = c;
        kept.expect = observed(r);
        write_case(recorded, kept);
      }
      if (!r.faults.empty()) {
        ++faulty;
        report_faults(c, r.faults, file + " case " + c.label);
      }
    }
  }
  std::cout << "corpus: " << run << " cases replayed, " << skipped << " skipped (plug-in not built), " << faulty
            << " with faults\n";
  if (too_large) std::cout << "  " << too_large << " cases skipped: inputs too large for a 32-bit process\n";
  return faulty ? 1 : 0;
}

}  // namespace

}  // namespace waveletops

int main(int argc, char** argv) {
  using namespace waveletops;
  const Options o = parse(argc, argv);
  install_crash_reporting();
  try {
    if (!o.replay.empty()) return replay(o);
    if (o.plugin.empty()) usage("give --plugin or --replay");
    return fuzz_one(o);
  } catch (const std::exception& e) {
    std::cout << "FAULT: " << e.what() << "\n";
    return 1;
  }
}
