// VideoPlayer: plays a named clip. Preparing takes a few frames (prepareFrames; -1 takes
// "video.prepareFrames" of data/config/services.json, 3 by default); playback then lasts clipLength
// seconds of unscaled time. Nothing is decoded or drawn here: the client draws the clip by name.
#pragma once
#include <string>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace engine {

class VideoPlayer : public Component {
public:
    void Prepare();
    void Play();   // before the clip is prepared, prepares it and plays once it is
    void Stop();
    bool isPrepared() const { return prepared; }
    bool isPlaying() const { return playing; }
    double time() const { return playedSeconds; }

    Event<VideoPlayer*> started;           // playback started
    Event<VideoPlayer*> loopPointReached;  // the clip played to its end

    std::string clip;          // set by the scene
    double clipLength = 0;     // seconds; set by the scene
    int prepareFrames = -1;
    bool isLooping = false;

private:
    void OnFrame() override;
    void StartPlayback();
    void AdvancePlayback();

    int framesLeft = -1;   // frames until prepared; -1 while not preparing
    bool prepared = false;
    bool playing = false;
    bool playWhenPrepared = false;
    double playedSeconds = 0;
};

}  // namespace engine
