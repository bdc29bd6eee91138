// How soon a wrong password is answered. Someone who guesses is slowed down step by step, whether
// the guesses come from one address, go to one account, or come from everywhere at once; a right
// password is never held back. Each throttle limits a rate and forgets: it holds an answer back
// only for what happened before it, never for answers that others are owed, so once the guessing
// stops nobody is kept waiting.
#pragma once

#include <chrono>
#include <map>
#include <string>

namespace tolvane::service {

/// Wrong guesses that are still held against one address, one account or everyone.
struct Suspicion {
    double wrong = 0; ///< Recent ones, with a part of one forgiven as time passes.
    std::chrono::microseconds counted{};     ///< When `wrong` was last brought up to date.
    std::chrono::microseconds last_wrong{};  ///< The latest wrong guess.
    std::chrono::microseconds last_answer{}; ///< When the latest wrong answer went out.
};

struct Guesses {
    std::map<std::string, Suspicion, std::less<>> by_address;
    std::map<std::string, Suspicion, std::less<>> by_account;
    Suspicion overall;
};

/// Counts a wrong guess from `address` at the account of that name (in lower case), and returns
/// the earliest time that its answer may go out.
std::chrono::microseconds count_wrong_guess(Guesses& guesses, const std::string& address,
                                            const std::string& account,
                                            std::chrono::microseconds now);

/// When the answer to a counted guess may go out, given the answers that went out since: never
/// before `earliest`, and for the address and for the account a step after the last one.
std::chrono::microseconds wrong_answer_time(const Guesses& guesses, const std::string& address,
                                            const std::string& account,
                                            std::chrono::microseconds earliest);

/// Notes that the answer to a wrong guess from `address` at `account` has gone out.
void note_wrong_answer(Guesses& guesses, const std::string& address, const std::string& account,
                       std::chrono::microseconds now);

/// How many wrong guesses came from `address` lately: 0 if none in the last minute, and at least 1
/// otherwise. Those with fewer are served first.
int recent_wrong_guesses(const Guesses& guesses, const std::string& address,
                         std::chrono::microseconds now);

/// The same for the guesses at the account of that name (in lower case).
int recent_wrong_guesses_at(const Guesses& guesses, const std::string& account,
                            std::chrono::microseconds now);

} // namespace tolvane::service
