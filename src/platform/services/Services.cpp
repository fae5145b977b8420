/*
 * Looks up the current runtime's ServicesSystem on each call and hands out its services as their
 * interfaces. Nothing is cached, so a change of current runtime takes effect at the next call.
 */
#include "platform/services/Services.h"

#include <cassert>

#include "platform/Runtime.h"
#include "platform/services/LocalAdMediation.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/LocalProductAnalytics.h"
#include "platform/services/LocalRemoteConfiguration.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/Localization.h"
#include "platform/services/ServicesSystem.h"

namespace engine {

// A ServicesSystem must be installed in the current runtime before any accessor here is used.
ServicesSystem& Services::Local() {
    auto* services = Runtime::Current().Get<ServicesSystem>();
    assert(services && "the runtime has no services installed");
    return *services;
}

// Converting the local class to its interface needs the full class definition, hence the Local
// headers above.
AdMediation& Services::Ads() { return Local().ads(); }
RemoteConfiguration& Services::RemoteConfig() { return Local().remoteConfig(); }
ProductAnalytics& Services::Analytics() { return Local().analytics(); }
NotificationScheduler& Services::Notifications() { return Local().notifications(); }
PushMessaging& Services::Push() { return Local().push(); }
SocialSdk& Services::Social() { return Local().social(); }
ReviewPrompt& Services::Review() { return Local().review(); }
LocaleTable& Services::Locale() { return Local().locale(); }

}  // namespace engine
