#include "bridge_script.h"

namespace kalvira {

std::string bridge_script(std::string_view token, std::string_view origin) {
    std::string script = R"JS((() => {
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.@CHANNEL@;
  if (!channel || window.top !== window || location.origin !== '@ORIGIN@') return;
  const post = channel.postMessage.bind(channel);
  const token = '@TOKEN@';
  const asText = (err) => (typeof err === 'string' ? err : (err && err.message) || String(err));
  const invoke = (name, args) => new Promise((resolve, reject) => {
    let message;
    try {
      message = { token, name: String(name), args: JSON.parse(JSON.stringify(args === undefined ? {} : args)) };
    } catch (err) {
      reject(asText(err));
      return;
    }
    Promise.resolve(post(message)).then(resolve, (err) => reject(asText(err)));
  });
  Object.defineProperty(window, '__KALVIRA_HOST__', {
    value: Object.freeze({ core: Object.freeze({ invoke }) }),
    enumerable: false, configurable: false, writable: false,
  });
})();)JS";
    auto put = [&script](std::string_view mark, std::string_view value) {
        auto at = script.find(mark);
        script.replace(at, mark.size(), value);
    };
    put("@CHANNEL@", kBridgeChannel);
    put("@TOKEN@", token);
    put("@ORIGIN@", origin);
    return script;
}

} // namespace kalvira
