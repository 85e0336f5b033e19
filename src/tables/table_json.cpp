#include "tables/table_json.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

const char* const kMalformedText = "Неверный запрос";
const char* const kConfirmText = "Нужно подтверждение EW";
const char* const kContractText = "Неверный контракт";
const char* const kNoResultText = "Нет результата";
const char* const kImpossibleText = "Такой результат невозможен при этой зоне";
const char* const kMismatchText = "Счет не совпадает с контрактом";

constexpr int kMaxScore = 7800;  // what the score sheet takes

// The screen's suit signs: spade, heart, diamond, club.
char SuitSign(char strain) {
  switch (strain) {
    case 'S': return '\x06';
    case 'H': return '\x03';
    case 'D': return '\x04';
    case 'C': return '\x05';
  }
  return 0;
}

bool IntIn(const json& j, const char* key, int low, int high, int& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  const long long v = it->get<long long>();
  if (v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string VulText(Vulnerability v) { return VulnerabilityName(v, {"-", "NS", "EW", "ALL"}); }

}  // namespace

std::string ContractText(int level, char strain, int doubled, char declarer, int tricks) {
  std::string text = std::to_string(level);
  if (strain == 'N') text += "NT";
  else text += SuitSign(strain);
  text += doubled == 2 ? "XX" : doubled == 1 ? "X" : "";
  text += ' ';
  text += declarer;
  text += ' ';
  text += std::to_string(tricks);
  return text;
}

std::string ParseResultBody(std::string_view body, Vulnerability vulnerability, ParsedResult& out) {
  if (body.size() > kMaxBodyBytesForJson) return kBodyTooLargeText;
  const json j = json::parse(body.begin(), body.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return kMalformedText;
  const auto confirmed = j.find("ew_confirmed");
  if (confirmed == j.end() || !confirmed->is_boolean() || !confirmed->get<bool>()) return kConfirmText;

  const auto contract = j.find("contract");
  const auto score = j.find("score");
  int ns_score = 0;
  if (contract != j.end()) {
    if (!contract->is_string()) return kContractText;
    std::string c = contract->get<std::string>();
    for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (c == "PASS" || c == "PAS") {
      ns_score = 0;
      out.contract = "PAS";
    } else {
      if (c.size() < 2 || c[0] < '1' || c[0] > '7') return kContractText;
      const int level = c[0] - '0';
      const std::string strain_text = c.substr(1);
      const char strain = strain_text == "NT" ? 'N' : strain_text.size() == 1 ? strain_text[0] : '?';
      if (strain != 'N' && !SuitSign(strain)) return kContractText;
      int doubled = 0, tricks = 0;
      if (j.contains("doubled") && !IntIn(j, "doubled", 0, 2, doubled)) return kContractText;
      if (!IntIn(j, "tricks", 0, 13, tricks)) return kContractText;
      const auto declarer = j.find("declarer");
      if (declarer == j.end() || !declarer->is_string()) return kContractText;
      const std::string d = declarer->get<std::string>();
      if (d != "N" && d != "S" && d != "E" && d != "W") return kContractText;
      const bool ns_declares = d == "N" || d == "S";
      const ContractStrain contract_strain = StrainOfLetter(strain).value_or(ContractStrain::kClubs);
      const int doubling = doubled == 2 ? 4 : doubled == 1 ? 2 : 1;
      const int s = DeclarerScore(level, contract_strain, doubling, tricks,
                                  ns_declares ? vulnerability.ns : vulnerability.ew);
      ns_score = ns_declares ? s : -s;
      out.contract = ContractText(level, strain, doubled, d[0], tricks);
    }
    if (score != j.end()) {
      int sent = 0;
      if (!IntIn(j, "score", -kMaxScore, kMaxScore, sent) || sent != ns_score) return kMismatchText;
    }
  } else if (score != j.end()) {
    if (!IntIn(j, "score", -kMaxScore, kMaxScore, ns_score)) return kImpossibleText;
    out.contract = std::string(15, ' ');
  } else {
    return kNoResultText;
  }
  if (std::abs(ns_score) > kMaxScore || !ScorePossible(ns_score, vulnerability)) return kImpossibleText;
  out.score = static_cast<int16_t>(ns_score);
  return {};
}

std::string JsonTableState(const TableStateView& v) {
  json boards = json::array();
  for (const BoardView& b : v.boards) {
    json jb = {{"board", b.board},          {"dealer", std::string(1, b.dealer)},
               {"vulnerable", VulText(b.vulnerability)},
               {"vulnerable_ns", b.vulnerability.ns}, {"vulnerable_ew", b.vulnerability.ew},
               {"stored", b.stored},        {"sent", b.sent},
               {"held", b.held}};
    if (b.stored) jb["score"] = b.score;
    boards.push_back(jb);
  }
  json j = {{"table", v.table},
            {"round", v.round},
            {"ns", {{"pair", v.ns_pair}, {"name", v.ns_name}}},
            {"ew", {{"pair", v.ew_pair}, {"name", v.ew_name}}},
            {"sit_out", v.sit_out},
            {"computed", v.computed},
            {"boards", boards}};
  return Dump(j);
}

std::string JsonOk(int score, bool held) {
  json j = {{"ok", true}, {"score", score}};
  if (held) j["held"] = true;
  return Dump(j);
}

std::string JsonRefusal(std::string_view error_utf8) {
  return Dump(json{{"ok", false}, {"error", std::string(error_utf8)}});
}
