// Services: the platform services of the current runtime.
//
//     Services::Ads().ShowRewarded("ChestRewarded");
//     Services::Analytics().LogEvent("Bootstrap", properties);
//
// Local() reaches the simulated implementations behind them, for tests, scenarios and the client
// (force ad fill, fire a push message, draw the advertisement on screen).
#pragma once

namespace engine {

class AdMediation;
class RemoteConfiguration;
class ProductAnalytics;
class NotificationScheduler;
class PushMessaging;
class SocialSdk;
class ReviewPrompt;
class LocaleTable;
class ServicesSystem;

class Services {
public:
    static AdMediation& Ads();
    static RemoteConfiguration& RemoteConfig();
    static ProductAnalytics& Analytics();
    static NotificationScheduler& Notifications();
    static PushMessaging& Push();
    static SocialSdk& Social();
    static ReviewPrompt& Review();
    static LocaleTable& Locale();
    static ServicesSystem& Local();
};

}  // namespace engine
