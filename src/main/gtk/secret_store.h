#pragma once
// The Linux credential storage: the Secret Service (GNOME Keyring, KWallet,
// KeePassXC, …) reached on the session bus through libsecret.
#include <chrono>
#include <memory>

#include "core/credentials.h"

namespace kalvira {

struct SecretServiceTimeouts {
    // Asking whether a keyring answers: short, since the page waits on it
    // before it can decide where its secrets go.
    std::chrono::milliseconds probe{3000};
    // Storing or reading may wait for the user to unlock the keyring.
    std::chrono::milliseconds operation{30000};
};

// Entries carry this program's own schema with the attribute `name`, so they
// are told apart from other programs' and listed under the product's name.
// Safe to use from any thread; calls are not serialised here.
std::unique_ptr<CredentialStore> create_secret_service_store(SecretServiceTimeouts timeouts = {});

} // namespace kalvira
