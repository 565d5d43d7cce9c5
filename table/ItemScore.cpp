/*
 * Fills one row of the round history from plain numbers, skipping labels that are not set, and
 * offers its labels to the field visitor.
 */
#include "ItemScore.h"

#include <string>

#include "platform/Fields.h"

namespace {
// Just -1 becomes the dash; a score of 0 stays "0".
std::string scoreText(int score) {
    return score == -1 ? "-" : std::to_string(score);
}
}  // namespace

void ItemScore::setValue(int round, int playerScore, int compScore) {
    if (mTextRound) mTextRound->text = std::to_string(round) + ".";
    if (mTextPlayerScore) mTextPlayerScore->text = scoreText(playerScore);
    if (mTextCompScore) mTextCompScore->text = scoreText(compScore);
}

void ItemScore::visitFields(platform::FieldVisitor& fields) {
    fields.field("mTextRound", mTextRound);
    fields.field("mTextPlayerScore", mTextPlayerScore);
    fields.field("mTextCompScore", mTextCompScore);
}
