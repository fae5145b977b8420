// FrienchiseChange: buttons that switch to the first or the second franchise; the franchise already
// played is not loaded again.
#pragma once
#include "platform/scene/Component.h"

class FrienchiseChange : public engine::Component {
public:
    void LoadFirst();
    void LoadSecond();

private:
    static void LoadUnlessActive(int buildIndex);
};
