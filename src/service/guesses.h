// How soon a wrong password is answered. Someone who guesses is slowed down step by step, whether
// the guesses come from one address, go to one account, or come from everywhere at once; a right
// password is never held back.
#pragma once

#include <chrono>
#include <map>
#include <string>

namespace tolvane::service {

/// Wrong guesses that are still held against one address, one account or everyone.
struct Suspicion {
    double wrong = 0;
    std::chrono::microseconds counted{};
    std::chrono::microseconds next_answer{}; ///< The earliest time for the next wrong answer.
};

struct Guesses {
    std::map<std::string, Suspicion, std::less<>> by_address;
    std::map<std::string, Suspicion, std::less<>> by_account;
    Suspicion overall;
};

/// Counts a wrong guess from `address` at the account of that name (in lower case), and returns
/// when its answer may go out.
std::chrono::microseconds answer_wrong_guess(Guesses& guesses, const std::string& address,
                                             const std::string& account,
                                             std::chrono::microseconds now);

} // namespace tolvane::service
