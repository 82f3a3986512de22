// The error identifiers: every message a plug-in may raise (the harnesses'
// table of each plug-in's documented messages) has exactly one mnemonic, the
// identifiers are well-formed for MATLAB and Octave, and each identifier
// stands for one message only. That every raised error carries its
// identifier is checked on every failing call of the gateway tests and the
// fuzz harness; the raising path itself is checked here through the host.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "fuzz/plugin_table.h"
#include "gateway/translate_call.h"
#include "rules/error_ids.h"
#include "host/own/host.h"

namespace waveletops {

namespace {

std::string component_of(const fuzz::PluginInfo& p) { return p.name.substr(0, p.name.find('_')); }

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(ErrorIds, EveryDocumentedMessageHasExactlyOneWellFormedIdentifier) {
  // MATLAB's form: each part starts with a letter and goes on with letters,
  // digits and underscores; MATLAB limits the whole to 63 characters.
  const std::regex part("[A-Za-z][A-Za-z0-9_]*");
  for (const auto& p : fuzz::all_plugins()) {
    for (const auto& m : p.messages) {
      int entries = 0;
      for (const auto& e : kErrorMnemonics) entries += m.text == e.message;
      EXPECT_EQ(entries, 1) << p.name << ": " << m.text;
      const std::string id = error_identifier(component_of(p), m.text).text;
      const auto colon = id.find(':');
      ASSERT_NE(colon, std::string::npos) << p.name << ": " << m.text << " gives \"" << id << "\"";
      EXPECT_EQ(id.substr(0, colon), component_of(p));
      EXPECT_TRUE(std::regex_match(id.substr(0, colon), part)) << id;
      EXPECT_TRUE(std::regex_match(id.substr(colon + 1), part)) << id;
      EXPECT_LE(id.size(), 63u) << id;
    }
  }
}

TEST(ErrorIds, EachIdentifierStandsForOneMessage) {
  // Over every plug-in and its test builds: an identifier (compared without
  // case, so that two never differ by case alone) never carries two messages.
  std::map<std::string, std::string> message_of;
  for (const auto& p : fuzz::all_plugins())
    for (const auto& m : p.messages) {
      const std::string id = lowered(error_identifier(component_of(p), m.text).text);
      const auto [at, fresh] = message_of.emplace(id, m.text);
      EXPECT_TRUE(fresh || at->second == m.text)
          << id << " stands for \"" << at->second << "\" and \"" << m.text << "\"";
    }
}

TEST(ErrorIds, TheTableHoldsNoMessageNoPluginRaises) {
  std::set<std::string> raised;
  for (const auto& p : fuzz::all_plugins())
    for (const auto& m : p.messages) raised.insert(m.text);
  std::set<std::string> listed;
  for (const auto& e : kErrorMnemonics) {
    EXPECT_TRUE(raised.count(e.message)) << "no plug-in raises \"" << e.message << "\"";
    EXPECT_TRUE(listed.insert(e.message).second) << "listed twice: \"" << e.message << "\"";
  }
}

// The raising routines as the gateways call them: the identifier beside the
// message, the routine recorded, and the message passed as data rather than
// as a format (a message the table lacks goes without an identifier).
TEST(ErrorIds, RaiseCarriesTheIdentifierThroughEitherRoutine) {
  using ownhost::HostError;
  using ownhost::Routine;
  try {
    raise_failure(rule_failure("dyx", {"Filters must be the same length"}));
  } catch (const HostError& e) {
    EXPECT_EQ(e.message, "Filters must be the same length");
    EXPECT_EQ(e.identifier, "dyx:filterLengthsDiffer");
    EXPECT_EQ(e.routine, Routine::mexErrMsgTxt);
  }
  const char* j_message =
      "Input J must be an integer between 0 and log2(n), and dyadic for ROW and COL---use smaller J.";
  try {
    raise_failure(rule_failure("idyx2", {j_message}, ErrorRoutine::mx));
  } catch (const HostError& e) {
    EXPECT_EQ(e.message, j_message);
    EXPECT_EQ(e.identifier, "idyx2:JOutOfRange");
    EXPECT_EQ(e.routine, Routine::mxErrMsgTxt);
  }
  try {
    raise_failure(rule_failure("tarvex", {"no such message: 100%s %d"}));
  } catch (const HostError& e) {
    EXPECT_EQ(e.message, "no such message: 100%s %d");
    EXPECT_EQ(e.identifier, "");
    EXPECT_EQ(e.routine, Routine::mexErrMsgTxt);
  }
  try {
    mexErrMsgIdAndTxt("a:b", "%s", "50% %d");
  } catch (const HostError& e) {
    EXPECT_EQ(e.message, "50% %d");
    EXPECT_EQ(e.identifier, "a:b");
  }
}

}  // namespace

}  // namespace waveletops
