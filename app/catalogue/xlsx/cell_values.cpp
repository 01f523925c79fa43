#include "app/catalogue/xlsx/cell_values.h"

#include <charconv>
#include <cmath>

#include "app/catalogue/unicode_text.h"

namespace tessaro {

int columnIndexOf(std::string_view reference) {
  constexpr std::int64_t kCeiling = 1048576;
  std::int64_t value = 0;
  std::size_t i = 0;
  for (; i < reference.size(); ++i) {
    char c = reference[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    value = value * 26 + (c - 'A' + 1);
    if (value > kCeiling) return static_cast<int>(kCeiling);
  }
  if (i == 0) return -1;
  return static_cast<int>(value - 1);
}

std::optional<std::int64_t> parseXmlWholeNumber(std::string_view text) {
  text = trimText(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string civilText(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned day = doy - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);

  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, year).ptr;
  std::string out(buffer, end);
  out.push_back('-');
  out.push_back(static_cast<char>('0' + month / 10));
  out.push_back(static_cast<char>('0' + month % 10));
  out.push_back('-');
  out.push_back(static_cast<char>('0' + day / 10));
  out.push_back(static_cast<char>('0' + day % 10));
  return out;
}

}  // namespace

std::string serialToDateText(std::string_view text, bool date1904) {
  std::string_view number = trimText(text);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  if (number.empty() || number.front() == '+') return std::string(text);
  double serial = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), serial);
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(serial) ||
      std::fabs(serial) > 2958466) {
    return std::string(text);
  }
  constexpr std::int64_t kDayMs = 86400000;
  const std::int64_t ms = std::llround(serial * static_cast<double>(kDayMs));
  std::int64_t days = ms / kDayMs;
  if (ms % kDayMs < 0) --days;  // a moment before the base's midnight belongs to the day before
  const std::int64_t base = date1904 ? daysFromCivil(1904, 1, 1) : daysFromCivil(1899, 12, 30);
  return civilText(base + days);
}

namespace {

// The text without every section from `open` to the next `close`; an unclosed section stays.
std::string withoutSections(std::string_view text, char open, char close) {
  std::string rest;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == open) {
      const std::size_t end = text.find(close, i + 1);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    rest.push_back(text[i]);
  }
  return rest;
}

std::string withoutEscapes(std::string_view text) {
  std::string rest;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      ++i;
      continue;
    }
    rest.push_back(text[i]);
  }
  return rest;
}

}  // namespace

bool isDateFormatCode(std::string_view code) {
  // Quoted literals go first, so that a bracket or backslash inside quotes is only literal text.
  const std::string rest = withoutSections(withoutEscapes(withoutSections(code, '"', '"')), '[', ']');
  return rest.find_first_of("yYmMdDhHsS") != std::string::npos;
}

bool isBuiltInDateFormat(std::int64_t id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

}  // namespace tessaro
