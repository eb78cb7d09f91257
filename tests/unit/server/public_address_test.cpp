#include "server/public_address.h"

#include <gtest/gtest.h>

#include "platform/linux/terminal/command_failure.h"

namespace kivo::server {
namespace {

TEST(APublicAddress, LosesTheSlashesAtItsEnd) {
  EXPECT_EQ(PublicAddress::from("https://kivo.example//"), "https://kivo.example");
  EXPECT_EQ(PublicAddress::from("https://kivo.example:8443/money/"),
            "https://kivo.example:8443/money");
}

TEST(APublicAddress, IsHttpOnThisMachineAlone) {
  EXPECT_EQ(PublicAddress::from("http://127.0.0.1:8787"), "http://127.0.0.1:8787");
  EXPECT_EQ(PublicAddress::from("http://localhost:8787"), "http://localhost:8787");
  EXPECT_THROW(PublicAddress::from("http://kivo.example"), linux_platform::BadUsage);
  EXPECT_THROW(PublicAddress::from("http://127.evil.example"), linux_platform::BadUsage);
}

TEST(APublicAddress, IsRefusedWhenNoDeviceCouldUseIt) {
  for (const char* const url :
       {"", "kivo.example", "https://", "ftp://kivo.example", "https://kivo.example/?a=b",
        "https://kivo.example/#a", "https://mona:secret@kivo.example", "https://kivo example"}) {
    EXPECT_THROW(PublicAddress::from(url), linux_platform::BadUsage) << url;
  }
}

TEST(APublicAddress, IsFollowedByTheSecretOfADevice) {
  EXPECT_EQ(PublicAddress::ofDevice("https://kivo.example", "0a1b"), "https://kivo.example/p/0a1b");
}

}  // namespace
}  // namespace kivo::server
