// Words laid on a thing's face: they land where the thing is and read left to right, top up, from
// whichever side and angle the camera looks at the face.
#include <gtest/gtest.h>

#include "client/ClientCamera.h"
#include "client/RenderList.h"
#include "client/WorldCaptions.h"

using namespace client;

TEST(CaptionFace, WordsOnASignReadFromTheCameraSide) {
    const glm::vec2 screen{1280, 720};
    WorldCaption sign;
    sign.at = {2, 3.8f, 5};
    sign.height = 1;
    sign.across = {1, 0, 0};   // the sign's board runs along x and faces +z or -z
    sign.up = {0, 1, 0};
    struct Case {
        const char* what;
        float yaw, pitch;
    };
    const Case cases[] = {
        {"from the sign's -z side", 0, 10},
        {"from its +z side", 180, 10},
        {"from above and to the side, as the game's camera looks", 45, 50},
        {"from behind and to the other side", 225, 50},
        {"almost edge on", 80, 30},
    };
    for (const Case& c : cases) {
        const ClientCamera camera = ClientCamera::LookingAt(sign.at, c.yaw, c.pitch, 40, 12);
        const glm::mat4 view = camera.View(), projection = camera.Projection(screen.x / screen.y);
        const CaptionFace face(sign, 0.01f, view, projection, screen);
        const glm::vec2 middle = face({0, 0}), right = face({100, 0}), top = face({0, -50});
        glm::vec4 clip = projection * view * glm::vec4(sign.at, 1);
        glm::vec2 expected{(clip.x / clip.w * 0.5f + 0.5f) * screen.x, (0.5f - clip.y / clip.w * 0.5f) * screen.y};
        EXPECT_NEAR(middle.x, expected.x, 0.5f) << c.what << ": the words' middle on the sign";
        EXPECT_NEAR(middle.y, expected.y, 0.5f) << c.what;
        EXPECT_GT(right.x, middle.x) << c.what << ": the words run left to right";
        EXPECT_LT(top.y, middle.y) << c.what << ": the letters stand up";
        // A metre along the board in the layout is a metre in the world: the far end lands where
        // a point a metre along the board (one way or the other) lands.
        glm::vec4 end = projection * view * glm::vec4(sign.at + glm::vec3(1, 0, 0), 1), back = projection * view * glm::vec4(sign.at - glm::vec3(1, 0, 0), 1);
        float toEnd = std::abs(right.x - (end.x / end.w * 0.5f + 0.5f) * screen.x);
        float toBack = std::abs(right.x - (back.x / back.w * 0.5f + 0.5f) * screen.x);
        EXPECT_LT(std::min(toEnd, toBack), 0.5f) << c.what;
    }
}
