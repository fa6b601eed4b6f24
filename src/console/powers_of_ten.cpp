#include "console/powers_of_ten.h"

namespace console {

using extended::Extended;
using extended::FromParts;

// A 64-bit integer significand and a binary exponent, so every entry is stored bit for bit as
// written.
constinit const Extended kSmallPowers[kSmallPowerCount] = {
    FromParts(0x8000000000000000, -63),  // 1e0
    FromParts(0xA000000000000000, -60),  // 1e1
    FromParts(0xC800000000000000, -57),  // 1e2
    FromParts(0xFA00000000000000, -54),  // 1e3
    FromParts(0x9C40000000000000, -50),  // 1e4
    FromParts(0xC350000000000000, -47),  // 1e5
    FromParts(0xF424000000000000, -44),  // 1e6
    FromParts(0x9896800000000000, -40),  // 1e7
    FromParts(0xBEBC200000000000, -37),  // 1e8
    FromParts(0xEE6B280000000000, -34),  // 1e9
    FromParts(0x9502F90000000000, -30),  // 1e10
    FromParts(0xBA43B74000000000, -27),  // 1e11
    FromParts(0xE8D4A51000000000, -24),  // 1e12
    FromParts(0x9184E72A00000000, -20),  // 1e13
    FromParts(0xB5E620F480000000, -17),  // 1e14
    FromParts(0xE35FA931A0000000, -14),  // 1e15
    FromParts(0x8E1BC9BF04000000, -10),  // 1e16
    FromParts(0xB1A2BC2EC5000000, -7),   // 1e17
    FromParts(0xDE0B6B3A76400000, -4),   // 1e18
    FromParts(0x8AC7230489E80000, 0),    // 1e19
    FromParts(0xAD78EBC5AC620000, 3),    // 1e20
    FromParts(0xD8D726B7177A8000, 6),    // 1e21
    FromParts(0x878678326EAC9000, 10),   // 1e22
    FromParts(0xA968163F0A57B400, 13),   // 1e23
    FromParts(0xD3C21BCECCEDA100, 16),   // 1e24
    FromParts(0x84595161401484A0, 20),   // 1e25
    FromParts(0xA56FA5B99019A5C8, 23),   // 1e26
    FromParts(0xCECB8F27F4200F3A, 26),   // 1e27
    FromParts(0x813F3978F8940984, 30),   // 1e28
    FromParts(0xA18F07D736B90BE5, 33),   // 1e29
    FromParts(0xC9F2C9CD04674EDF, 36),   // 1e30
    FromParts(0xFC6F7C4045812296, 39),   // 1e31
};

constinit const Extended kMediumPowers[kMediumPowerCount] = {
    FromParts(0x8000000000000000, -63),   // 1e0
    FromParts(0x9DC5ADA82B70B59E, 43),    // 1e32
    FromParts(0xC2781F49FFCFA6D5, 149),   // 1e64
    FromParts(0xEFB3AB16C59B14A3, 255),   // 1e96
    FromParts(0x93BA47C980E98CE0, 362),   // 1e128
    FromParts(0xB616A12B7FE617AA, 468),   // 1e160
    FromParts(0xE070F78D3927556B, 574),   // 1e192
    FromParts(0x8A5296FFE33CC930, 681),   // 1e224
    FromParts(0xAA7EEBFB9DF9DE8E, 787),   // 1e256
    FromParts(0xD226FC195C6A2F8C, 893),   // 1e288
    FromParts(0x81842F29F2CCE376, 1000),  // 1e320
    FromParts(0x9FA42700DB900AD2, 1106),  // 1e352
    FromParts(0xC4C5E310AEF8AA17, 1212),  // 1e384
    FromParts(0xF28A9C07E9B09C59, 1318),  // 1e416
    FromParts(0x957A4AE1EBF7F3D4, 1425),  // 1e448
    FromParts(0xB83ED8DC0795A262, 1531),  // 1e480
};

constinit const Extended kLargePowers[kLargePowerCount] = {
    FromParts(0x8000000000000000, -63),    // 1e0
    FromParts(0xE319A0AEA60E91C7, 1637),   // 1e512
    FromParts(0xC976758681750C17, 3338),   // 1e1024
    FromParts(0xB2B8353B3993A7E4, 5039),   // 1e1536
    FromParts(0x9E8B3B5DC53D5DE5, 6740),   // 1e2048
    FromParts(0x8CA554C020A1F0A6, 8441),   // 1e2560
    FromParts(0xF9895D25D88B5A8B, 10141),  // 1e3072
    FromParts(0xDD5DC8A2BF27F3F8, 11842),  // 1e3584
    FromParts(0xC46052028A20979B, 13543),  // 1e4096
    FromParts(0xAE3511626ED559F0, 15244),  // 1e4608
};

Extended ScaleByPowerOfTen(Extended value, int scale) {
  unsigned magnitude = static_cast<unsigned>(scale < 0 ? -scale : scale);
  unsigned small = magnitude % kSmallPowerCount;
  unsigned medium = (magnitude / kMediumStep) % kMediumPowerCount;
  unsigned large = magnitude / kLargeStep;
  if (scale > 0) {
    value *= kSmallPowers[small];
    if (medium != 0) value *= kMediumPowers[medium];
    if (large != 0) value *= kLargePowers[large];
  } else {
    value /= kSmallPowers[small];
    if (medium != 0) value /= kMediumPowers[medium];
    if (large != 0) value /= kLargePowers[large];
  }
  return value;
}

}  // namespace console
