#pragma once

// The ids of the shader properties the game's sprite effects use, looked up once
// (engine::Shader::PropertyToID), for code that sets them through a material or a property block.
class ShaderParamUtility {
public:
    static const int TwistUvAmount;
    static const int TwistUVPosX;
    static const int TwistUVPosY;
    static const int TwistUVRadius;
    static const int MainTex;
    static const int Alpha;
    static const int Color;
    static const int Intensity;
    static const int DistortAmount;
    static const int WaveAmount;
    static const int RoundWaveStrength;
    static const int Shine;
    static const int OffsetX;
    static const int OffsetY;
    static const int ClipUvDown;
    static const int FadeAmount;
    static const int TextureScrollXSpeed;
    static const int TextureScrollYSpeed;
};
