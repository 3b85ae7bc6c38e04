/*
 * Turns shader property names into integer ids during static initialization, for callers such as
 * MeshRendererGroup::SetColor to use in place of strings. The initializers run at program start in
 * no fixed order relative to other source files, so another file's static initializer must not
 * rely on these values.
 */
#include "util/ShaderParamUtility.h"

#include "engine/render/Shader.h"

using engine::Shader;

const int ShaderParamUtility::TwistUvAmount = Shader::PropertyToID("_TwistUvAmount");
// The string has to match the name in the shader exactly: it spells Uv where the constant spells
// UV.
const int ShaderParamUtility::TwistUVPosX = Shader::PropertyToID("_TwistUvPosX");
const int ShaderParamUtility::TwistUVPosY = Shader::PropertyToID("_TwistUvPosY");
const int ShaderParamUtility::TwistUVRadius = Shader::PropertyToID("_TwistUvRadius");
const int ShaderParamUtility::MainTex = Shader::PropertyToID("_MainTex");
const int ShaderParamUtility::Alpha = Shader::PropertyToID("_Alpha");
const int ShaderParamUtility::Color = Shader::PropertyToID("_Color");
const int ShaderParamUtility::Intensity = Shader::PropertyToID("_Intensity");
const int ShaderParamUtility::DistortAmount = Shader::PropertyToID("_DistortAmount");
const int ShaderParamUtility::WaveAmount = Shader::PropertyToID("_WaveAmount");
const int ShaderParamUtility::RoundWaveStrength = Shader::PropertyToID("_RoundWaveStrength");
// The constant is shorter than its property, so search for the string when tracing a shader.
const int ShaderParamUtility::Shine = Shader::PropertyToID("_ShineLocation");
// Here and in OffsetY the property name also carries Uv, which the constant leaves out.
const int ShaderParamUtility::OffsetX = Shader::PropertyToID("_OffsetUvX");
const int ShaderParamUtility::OffsetY = Shader::PropertyToID("_OffsetUvY");
const int ShaderParamUtility::ClipUvDown = Shader::PropertyToID("_ClipUvDown");
const int ShaderParamUtility::FadeAmount = Shader::PropertyToID("_FadeAmount");
const int ShaderParamUtility::TextureScrollXSpeed = Shader::PropertyToID("_TextureScrollXSpeed");
const int ShaderParamUtility::TextureScrollYSpeed = Shader::PropertyToID("_TextureScrollYSpeed");
