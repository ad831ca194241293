Shader "Draw/Plain" {
Properties {
_MainTex ("Base (RGB)", 2D)  = "white" {}


}
SubShader {
Tags {"Queue"="Geometry" "IgnoreProjector"="True" "RenderType"="Opaque"}
Pass {
Lighting Off ZWrite On Cull Off

Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha

BindChannels {
Bind "vertex", vertex
Bind "texcoord", texcoord
Bind "color", color
}
SetTexture [_MainTex] { combine texture }
}
}
}
