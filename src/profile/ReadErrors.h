#pragma once

#include <exception>
#include <string>

namespace profile {

// One line for a person on why bytes did not read as a record: what went wrong in the
// save's terms, then the library's own words in brackets.
//   "the data ends before the record does (truncated) [TTransportException END_OF_FILE: ...]"
std::string DescribeReadError(const std::exception& error);

} // namespace profile
