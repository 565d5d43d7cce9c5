#pragma once

#include "platform/Component.h"
#include "platform/ui/Text.h"

// One row of the round history: the round's number and what each side scored in it.
class ItemScore : public platform::Component {
  public:
    platform::Ref<platform::Text> mTextRound;
    platform::Ref<platform::Text> mTextPlayerScore;
    platform::Ref<platform::Text> mTextCompScore;

    // Round 3 reads "3."; a score of -1 reads "-".
    void setValue(int round, int playerScore, int compScore);

    void visitFields(platform::FieldVisitor& fields) override;
};
