/*
 * Checks that the ids in ShaderParamUtility and the property names used by shaders lead to the
 * same values. Shader converts between the two in both directions, so what a material or a
 * property block stores by id can be read back by name. A number that was never given to a name
 * throws instead of addressing a value.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "util/ShaderParamUtility.h"

using engine::Shader;

TEST(ShaderParamUtility, EachIdNamesItsEffectProperty) {
    // Constant and property are not always spelled alike: Shine stands for "_ShineLocation" and
    // OffsetX for "_OffsetUvX". The string is what the shader knows, so a renamed constant must
    // keep its string.
    const std::vector<std::pair<int, std::string>> ids = {
        {ShaderParamUtility::TwistUvAmount, "_TwistUvAmount"},
        {ShaderParamUtility::TwistUVPosX, "_TwistUvPosX"},
        {ShaderParamUtility::TwistUVPosY, "_TwistUvPosY"},
        {ShaderParamUtility::TwistUVRadius, "_TwistUvRadius"},
        {ShaderParamUtility::MainTex, "_MainTex"},
        {ShaderParamUtility::Alpha, "_Alpha"},
        {ShaderParamUtility::Color, "_Color"},
        {ShaderParamUtility::Intensity, "_Intensity"},
        {ShaderParamUtility::DistortAmount, "_DistortAmount"},
        {ShaderParamUtility::WaveAmount, "_WaveAmount"},
        {ShaderParamUtility::RoundWaveStrength, "_RoundWaveStrength"},
        {ShaderParamUtility::Shine, "_ShineLocation"},
        {ShaderParamUtility::OffsetX, "_OffsetUvX"},
        {ShaderParamUtility::OffsetY, "_OffsetUvY"},
        {ShaderParamUtility::ClipUvDown, "_ClipUvDown"},
        {ShaderParamUtility::FadeAmount, "_FadeAmount"},
        {ShaderParamUtility::TextureScrollXSpeed, "_TextureScrollXSpeed"},
        {ShaderParamUtility::TextureScrollYSpeed, "_TextureScrollYSpeed"},
    };
    // Two constants sharing an id would leave this set smaller than the list.
    std::set<int> distinct;
    for (const auto& [id, name] : ids) {
        EXPECT_EQ(Shader::PropertyName(id), name);
        EXPECT_EQ(Shader::PropertyToID(name), id) << name;
        distinct.insert(id);
    }
    EXPECT_EQ(distinct.size(), ids.size());
}

TEST(ShaderParamUtility, ValuesSetByIdAreTheMaterialsNamedValues) {
    engine::Material material("Custom/AllIn1");
    material.SetFloat(ShaderParamUtility::WaveAmount, 7);
    material.SetColor(ShaderParamUtility::Color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(material.GetFloat("_WaveAmount"), 7);
    EXPECT_FLOAT_EQ(material.GetFloat(ShaderParamUtility::WaveAmount), 7);
    // The colour was written by id, and color() returns it, so that accessor reads the "_Color"
    // property.
    EXPECT_FLOAT_EQ(material.color().a, 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat(ShaderParamUtility::Shine), 0) << "an unset float reads 0";

    engine::MaterialPropertyBlock block;
    block.SetFloat(ShaderParamUtility::Alpha, 0.25f);
    EXPECT_TRUE(block.HasFloat("_Alpha"));
    EXPECT_FLOAT_EQ(block.GetFloat(ShaderParamUtility::Alpha), 0.25f);
}

TEST(ShaderParamUtility, AnIdNoNameWasGivenIsAnError) {
    // One number lies below the range of ids and the other far above those handed out, so both
    // ends of the check are covered.
    EXPECT_THROW(Shader::PropertyName(-1), std::out_of_range);
    EXPECT_THROW(Shader::PropertyName(1 << 30), std::out_of_range);
    engine::Material material("Custom/AllIn1");
    // Writing checks the id as well, so a bad one fails here and not at some later read.
    EXPECT_THROW(material.SetFloat(1 << 30, 1), std::out_of_range);
}
